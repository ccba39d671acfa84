/*
 * Holds the choices, help texts and conversions of the behavior and animation rows. Of these
 * functions setTabLocation alone touches the model; the others hand back a value. The two speed
 * functions undo each other for whole milliseconds, so a stored time shown on the slider and
 * written back unmoved stays the same.
 */
#include "settings/BehaviorAnimationRules.h"

#include "model/AppModel.h"
#include "settings/SettingValueText.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {

void setTabLocation(AppModel& model, const QString& location)
{
    model.set(setting::taskbarTabLocation, location);
    model.set(setting::centerArrowAnimation, location == u"Center"_s);
}

QList<shell::TextChoice> tabLocationOptions()
{
    return shell::sameTextChoices({ u"Classic"_s, u"Center"_s, u"Reversed"_s });
}

QList<shell::TextChoice> animationStyleOptions()
{
    return shell::sameTextChoices({ u"Linear Fade"_s, u"Ease Fade"_s, u"Ease-Out Fade"_s, u"Ease-In-Out"_s,
        u"Scale + Fade"_s, u"Slide + Fade"_s, u"Slide Only"_s, u"Instant Hide"_s, u"Short Fade + Snap"_s });
}

QList<IntChoice> menuFadeRefreshOptions()
{
    QList<IntChoice> options { { 0, u"None"_s } };
    for (int hz = 10; hz <= 60; hz += 10)
        options.append({ hz, intPickerOptionRow(hz, u" Hz"_s) });
    return options;
}

QList<shell::TextChoice> magnificationModeOptions()
{
    return shell::sameTextChoices({ u"None"_s, u"Swell"_s, u"Zoom"_s });
}

bool centerArrowsAvailable(const QString& tabLocation)
{
    return tabLocation == u"Center"_s;
}

QString centerArrowsUnavailableHelp()
{
    return u"Available in Center tab mode at High machine speed"_s;
}

double centerArrowSpeedSliderValue(int storedMs)
{
    // A stored 300 ms sits at 720 and a shorter 100 ms further right at 920.
    return 1020.0 - storedMs;
}

int centerArrowMsForSlider(double sliderValue)
{
    // Position 719.6 rounds to 720 and gives 300 ms; nothing is clamped, so the slider's own range
    // bounds the result.
    return 1020 - static_cast<int>(std::lround(sliderValue));
}

QString centerArrowTransparencyHelp(double opacity)
{
    return percentText(1.0 - opacity) + u" transparent"_s;
}

} // namespace deze::settings

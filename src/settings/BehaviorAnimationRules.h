#pragma once

#include "settings/CardChoices.h"

#include <QString>

namespace deze {
class AppModel;
}

namespace deze::settings {

// The tab location picker: the centre arrows are on exactly while the tabs sit in the centre,
// whatever the user had set them to before.
void setTabLocation(AppModel& model, const QString& location);

QList<shell::TextChoice> tabLocationOptions();
QList<shell::TextChoice> animationStyleOptions();
// "None" (0), then 10 Hz to 60 Hz in steps of 10.
QList<IntChoice> menuFadeRefreshOptions();
QList<shell::TextChoice> magnificationModeOptions();

// The centre arrows only work with the tabs in the centre; elsewhere their row is dimmed.
bool centerArrowsAvailable(const QString& tabLocation);
QString centerArrowsUnavailableHelp();

// The travel time slider runs the other way: right is faster. It shows 1020 − the stored
// milliseconds and stores 1020 − its rounded position.
double centerArrowSpeedSliderValue(int storedMs);
int centerArrowMsForSlider(double sliderValue);
// "<n>% transparent" for an opacity.
QString centerArrowTransparencyHelp(double opacity);

} // namespace deze::settings

/*
 * Converts between the stored options text and single slider values. Reading goes through
 * `magnificationProfile` and is limited; writing changes one field of the decoded text and encodes
 * it again without limits. Both paths pick the field through `fieldOf`, so they agree on which
 * number a slider means.
 */
#include "taskbar/magnification/MagnificationSheet.h"

#include "model/AppModel.h"
#include "taskbar/magnification/MagnificationOptions.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace deze {

namespace {
// Returns a reference so that one switch serves reading and writing; `p` must outlive it.
double& fieldOf(MagnificationProfile& p, ProfileField field)
{
    switch (field) {
    case ProfileField::amount:
        return p.amount;
    case ProfileField::width:
        return p.width;
    case ProfileField::rate:
        return p.rate;
    case ProfileField::duration:
        break;
    }
    return p.duration;
}
} // namespace

QString sheetModeFor(const QString& storedMethod)
{
    return storedMethod == u"Zoom"_s ? u"Zoom"_s : u"Swell"_s;
}

ProfileSlider profileSlider(ProfileField field, const QString& mode)
{
    const bool zoom = mode == u"Zoom"_s;
    switch (field) {
    case ProfileField::amount:
        return { u"Extra size"_s, 5, 100, u"%"_s };
    case ProfileField::width:
        // The wave's lower end, 25, equals the smallest reach `swellScale` works with.
        return zoom ? ProfileSlider { u"Hover margin"_s, 0, 16, u"px"_s }
                    : ProfileSlider { u"Wave width"_s, 25, 180, u"px"_s };
    case ProfileField::rate:
        return { u"Maximum refresh rate"_s, 10, 60, u"Hz"_s };
    case ProfileField::duration:
        break;
    }
    return { u"Transition time"_s, 0, 500, u"ms"_s };
}

double shownProfileValue(const QString& encoded, const QString& mode, ProfileField field)
{
    MagnificationProfile p = magnificationProfile(MagnificationOptions::fromText(encoded), mode);
    return fieldOf(p, field);
}

std::optional<QString> encodedWithProfileValue(
    const QString& encoded, const QString& mode, ProfileField field, double value)
{
    MagnificationOptions options = MagnificationOptions::fromText(encoded);
    // Assigns into `options` itself, so the other method's profile is encoded as it was decoded.
    fieldOf(mode == u"Zoom"_s ? options.zoom : options.swell, field) = value;
    return options.toText();
}

QString profileValueText(double value, const QString& unit)
{
    // Truncates rather than rounds: 42.9 with "%" reads "42 %".
    return QString::number(qint64(std::trunc(value))) + u' ' + unit;
}

void restoreMagnificationEffectDefaults(AppModel& model)
{
    // A cleared text reads back as the built-in options, which resets both profiles at once.
    model.set(setting::taskbarMagnificationOptions, QString());
    model.set(setting::zoomTaskbarTexts, true);
    model.set(setting::zoomAlwaysTitle, false);
    model.set(setting::zoomStartMenuItems, true);
    model.set(setting::zoomMediaOverflowClock, true);
    model.set(setting::dockRockEnabled, true);
    model.set(setting::dockRockSpeedMS, 800);
    model.set(setting::dockRockFinalZoom, true);
    model.set(setting::dockRockFinalSwell, false);
}

} // namespace deze

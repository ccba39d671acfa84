/*
 * Turns stored magnification settings into values the effect can use directly, replacing
 * non-finite numbers and limiting ranges on reading, so stored values may lie outside them.
 */
#include "taskbar/magnification/MagnificationOptions.h"

#include "model/AppModel.h"

#include <cmath>
#include <numbers>

using namespace Qt::StringLiterals;

namespace deze {

namespace {

double finiteOr(double v, double fallback)
{
    return std::isfinite(v) ? v : fallback;
}

} // namespace

MagnificationOptions builtInMagnificationOptions()
{
    return MagnificationOptions::builtIn();
}

MagnificationProfile magnificationProfile(const MagnificationOptions& options, const QString& method)
{
    const bool isZoom = method == u"Zoom"_s;
    const MagnificationProfile& p = isZoom ? options.zoom : options.swell;
    const double widthLimit = isZoom ? 16.0 : 180.0;
    MagnificationProfile limited;
    // `finiteOr` comes first because a NaN would pass through the clamp. An infinite amount thus
    // becomes 30, not 100, while a finite 250 becomes 100.
    limited.amount = std::clamp(finiteOr(p.amount, 30.0), 5.0, 100.0);
    limited.width = std::min(std::max(finiteOr(p.width, 0.0), 0.0), widthLimit);
    limited.rate = std::clamp(finiteOr(p.rate, 30.0), 10.0, 60.0);
    limited.duration = std::min(std::max(finiteOr(p.duration, 100.0), 0.0), 500.0);
    return limited;
}

bool isDockRockEnabled(const AppModel& model)
{
    return model.speedOverriddenBool(u"dockRock", model.dockRockEnabled());
}

bool isFinalRockEnabled(const AppModel& model, const QString& method)
{
    // Here anything but "Swell" reads the Zoom switch, the reverse of `magnificationProfile`,
    // where unknown methods fall to swell.
    if (method == u"Swell"_s)
        return model.dockRockFinalSwell();
    return model.dockRockFinalZoom();
}

double dockRockDuration(const AppModel& model)
{
    // The table keeps the speed within 100 ... 1000 ms.
    return double(model.dockRockSpeedMS()) / 1000.0;
}

double dockRockAngle(const AppModel& model)
{
    const double stored = model.tiltIconsDegrees();
    // The sign is dropped: −60 gives 45 degrees, about 0.785 radians; a non-finite value gives no
    // rock.
    const double degrees = std::isfinite(stored) ? std::min(std::abs(stored), 45.0) : 0.0;
    return degrees * std::numbers::pi / 180.0;
}

} // namespace deze

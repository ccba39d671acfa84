#include "taskbar/magnification/MagnificationOptions.h"

#include "model/AppModel.h"
#include "platform/Defaults.h"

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
    limited.amount = std::clamp(finiteOr(p.amount, 30.0), 5.0, 100.0);
    limited.width = std::min(std::max(finiteOr(p.width, 0.0), 0.0), widthLimit);
    limited.rate = std::clamp(finiteOr(p.rate, 30.0), 10.0, 60.0);
    limited.duration = std::min(std::max(finiteOr(p.duration, 100.0), 0.0), 500.0);
    return limited;
}

QString storedTaskbarMagnificationMode(const platform::DefaultsDomain& defaults)
{
    if (auto mode = defaults.stringValue(u"taskbarMagnificationMode"_s)) {
        if (*mode == u"None"_s || *mode == u"Swell"_s || *mode == u"Zoom"_s)
            return *mode;
    }
    return defaults.boolValue(u"taskbarSwellEnabled"_s).value_or(false) ? u"Swell"_s : u"None"_s;
}

bool isDockRockEnabled(const AppModel& model)
{
    const bool stored = model.defaultsDomain().boolValue(u"dockRockEnabled"_s).value_or(true);
    return model.speedOverriddenBool(u"dockRock", stored);
}

bool isFinalRockEnabled(const platform::DefaultsDomain& defaults, const QString& method)
{
    if (method == u"Swell"_s)
        return defaults.boolValue(u"dockRockFinalSwell"_s).value_or(false);
    return defaults.boolValue(u"dockRockFinalZoom"_s).value_or(true);
}

double dockRockDuration(const platform::DefaultsDomain& defaults)
{
    const qint64 ms = std::clamp<qint64>(defaults.intValue(u"dockRockSpeedMS"_s).value_or(800), 100, 1000);
    return double(ms) / 1000.0;
}

double dockRockAngle(const platform::DefaultsDomain& defaults)
{
    const double stored = defaults.doubleValue(u"tiltIconsDegrees"_s).value_or(10.0);
    const double degrees = std::isfinite(stored) ? std::min(std::abs(stored), 45.0) : 0.0;
    return degrees * std::numbers::pi / 180.0;
}

} // namespace deze

/*
 * Stateless rules for the media controls: a level becomes a glyph name or percent text, and a
 * wheel event becomes a step. For a wheel event, wheelScrollInput first sorts the movement into
 * precise points or lines, then mediaScrollStep applies the user's settings to it.
 */
#include "taskbar/status/MediaControlRules.h"

#include <algorithm>
#include <cmath>

namespace deze::taskbar {

using namespace Qt::StringLiterals;

QString brightnessSymbol(double brightness)
{
    if (brightness < 0.34)
        return u"sun.min.fill"_s;
    if (brightness < 0.67)
        return u"sun.max"_s;
    return u"sun.max.fill"_s;
}

QString speakerSymbol(double volume)
{
    if (volume <= 0.001)
        return u"speaker.slash.fill"_s;
    if (volume < 0.34)
        return u"speaker.wave.1.fill"_s;
    if (volume < 0.67)
        return u"speaker.wave.2.fill"_s;
    return u"speaker.wave.3.fill"_s;
}

int mediaPercentage(double value)
{
    return int(std::lround(value * 100.0));
}

QString mediaPercentText(double value)
{
    return QString::number(mediaPercentage(value)) + u'%';
}

MediaScrollInput wheelScrollInput(QPoint pixelDelta, QPoint angleDelta)
{
    constexpr int notch = 120;
    constexpr double pointsPerNotch = 10.0;
    if (!pixelDelta.isNull())
        return { double(pixelDelta.y()), true };
    // An angle of 60 becomes 60 * 10 / 120 = 5 precise points, while 240 falls through as 2 lines.
    if (angleDelta.y() % notch != 0)
        return { angleDelta.y() * pointsPerNotch / notch, true };
    return { double(angleDelta.y()) / notch, false };
}

MediaScrollStep mediaScrollStep(MediaScrollInput input, const MediaScrollSettings& settings)
{
    // NaN fails the first comparison, so the finite test is what stops it here.
    if (std::abs(input.delta) <= 0.01 || !std::isfinite(input.delta))
        return {};
    const double rate = settings.ratePercent / 100.0;
    const double direction = settings.reverse ? -input.delta : input.delta;
    const double whole = direction > 0 ? rate : -rate;
    if (!settings.smooth)
        return { MediaScrollStep::Kind::Move, whole, true };
    // At a rate of 5 percent, 4 precise points give 0.4 * 0.05 = 0.02, and 10 or more give the
    // full 0.05. Lines move one whole step however many arrive at once.
    const double step = input.precise ? std::clamp(direction / 10.0, -1.0, 1.0) * rate : whole;
    if (std::abs(step) <= 0.0001)
        return { MediaScrollStep::Kind::Swallow, 0, false };
    return { MediaScrollStep::Kind::Move, step, false };
}

} // namespace deze::taskbar

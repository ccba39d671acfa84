/*
 * Computes the arrow run as pure functions of elapsed time: one call lays out the pairs, another
 * gives the position, scale and opacity of one arrow of a pair at a given moment. No state is kept
 * between frames.
 */
#include "taskbar/effects/CenterArrows.h"

#include "model/AppModel.h"

#include <QEasingCurve>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace deze {

double centerArrowRunSeconds(int storedMs)
{
    return std::clamp(storedMs, 20, 1000) / 1000.0;
}

QList<CenterArrowCopy> centerArrowCopies(double d, bool trails, double opacity)
{
    const double peak = std::min(opacity, 1.0);
    QList<CenterArrowCopy> copies;
    for (int k = 0; k < (trails ? 4 : 1); ++k) {
        CenterArrowCopy c;
        c.delay = 0.05 * d * k;
        c.duration = d - c.delay;
        // Makes each pair reach the middle at 0.8 of the run and end with it, however late it
        // starts. With d = 1 the fourth pair has delay 0.15, duration 0.85 and arrival 0.65 /
        // 0.85, about 0.76.
        c.arrival = (0.8 * d - c.delay) / c.duration;
        c.scale = 1.0 - 0.18 * k;
        c.peakOpacity = opacity <= 0 ? 0.0 : (k == 0 ? peak * 0.85 : peak * 0.5 / k);
        copies << c;
    }
    return copies;
}

CenterArrowFrame centerArrowFrame(const CenterArrowCopy& c, bool right, double width, double elapsed)
{
    CenterArrowFrame f;
    const double cx = width * 0.5;
    const double start = right ? width - 7 : 7;
    const double mirror = right ? -1.0 : 1.0;
    // Before its start the pair shows its first frame; once done it is gone.
    const double t = std::max(elapsed - c.delay, 0.0) / std::max(c.duration, 1e-9);
    if (t >= 1.0)
        return f;
    double x = cx, v = 0, opacity = 0;
    if (t < c.arrival) {
        const double u = c.arrival > 0 ? t / c.arrival : 1.0;
        x = start + (cx - start) * QEasingCurve(QEasingCurve::InQuad).valueForProgress(u);
        // The size grows from 0.6 to 1.8 on the way in, then shrinks to 0.1 while the arrow fades.
        v = 0.6 + (1.8 - 0.6) * u;
        opacity = c.peakOpacity;
    } else {
        const double u = c.arrival < 1 ? (t - c.arrival) / (1.0 - c.arrival) : 1.0;
        v = 1.8 + (0.1 - 1.8) * u;
        opacity = c.peakOpacity * (1.0 - u);
    }
    f.x = x;
    f.scaleX = v * c.scale * mirror;
    f.scaleY = v * c.scale;
    f.opacity = opacity;
    return f;
}

void syncCenterArrowAnimationSetting(AppModel& model, const std::optional<QString>& location)
{
    const QString l = location.value_or(model.taskbarTabLocation());
    model.set(setting::centerArrowAnimation, l == u"Center"_s);
}

} // namespace deze

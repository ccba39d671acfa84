/*
 * Works out integer window rectangles from the arguments alone: a resized frame, an area trimmed
 * by bars and a random position.
 */
#include "panels/SettingsWindowGeometry.h"

#include <algorithm>
#include <cmath>

namespace deze::panels::settingswindow {

QRect resizedKeepingTop(const QRect& frame, int height, bool growing, const std::optional<QRect>& visibleArea)
{
    QRect next(frame.x(), frame.y(), frame.width(), height);
    if (growing && visibleArea) {
        // Uses y + height because QRect::bottom() is one less. A frame at y = 300 growing to 810
        // over an area ending at 1040 overshoots by 70 and moves to 230.
        const int overshoot = next.y() + next.height() - (visibleArea->y() + visibleArea->height());
        if (overshoot > 0)
            next.moveTop(next.y() - overshoot);
    }
    return next;
}

QRect clearOfBars(QRect area, const QList<QRect>& bars)
{
    for (const QRect& bar : bars) {
        const QRect shared = area.intersected(bar);
        if (shared.isEmpty())
            continue;
        // A bar at least as wide as it is high trims top or bottom, whichever half it touches.
        // Later bars meet the area already trimmed.
        if (bar.width() >= bar.height()) {
            if (shared.center().y() >= area.center().y())
                area.setBottom(shared.top() - 1);
            else
                area.setTop(shared.bottom() + 1);
        } else if (shared.center().x() >= area.center().x()) {
            area.setRight(shared.left() - 1);
        } else {
            area.setLeft(shared.right() + 1);
        }
    }
    return area;
}

QPoint randomOriginInRect(QSize box, const QRect& rect, const std::function<double()>& uniform)
{
    // A box larger than the rectangle leaves no room, so its origin stays at the rectangle's
    // corner.
    const double u = uniform(), v = uniform();
    return { static_cast<int>(std::lround(rect.x() + u * std::max(0, rect.width() - box.width()))),
        static_cast<int>(std::lround(rect.y() + v * std::max(0, rect.height() - box.height()))) };
}

} // namespace deze::panels::settingswindow

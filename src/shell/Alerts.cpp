/*
 * Places an alert's top-left corner beside the taskbar, or centred vertically on the screen when
 * there is no valid taskbar frame, then clamps it into the area.
 */
#include "shell/Alerts.h"

#include <algorithm>
#include <cmath>

namespace deze::shell {

namespace {
// Room between the taskbar and the alert.
constexpr int gap = 12;

int clampInto(int value, int low, int high)
{
    // An alert larger than the area gives high < low, which std::clamp doesn't allow; the left or
    // top edge wins.
    return high < low ? low : std::clamp(value, low, high);
}
} // namespace

QPoint taskbarAlertOrigin(
    QSize alertSize, const std::optional<TaskbarFrame>& taskbar, const QRect& screen, double fraction)
{
    // std::clamp would let NaN through to lround, so non-finite fractions become the middle.
    fraction = std::isfinite(fraction) ? std::clamp(fraction, 0.0, 1.0) : 0.5;
    const QRect area = taskbar && taskbar->screen.isValid() ? taskbar->screen : screen;
    int x = 0;
    int y = 0;
    if (!taskbar || !taskbar->frame.isValid()) {
        x = area.left() + static_cast<int>(std::lround(area.width() * fraction)) - alertSize.width() / 2;
        y = area.top() + (area.height() - alertSize.height()) / 2;
    } else {
        const QRect bar = taskbar->frame;
        switch (taskbar->edge) {
        case TaskbarEdge::Bottom:
        case TaskbarEdge::Top:
            x = bar.left() + static_cast<int>(std::lround(bar.width() * fraction)) - alertSize.width() / 2;
            // With bar.top() 1040 and a 200-high alert, y is 1040 - 12 - 200 = 828.
            // QRect::bottom() is the last row inside, hence the + 1 for a top bar.
            y = taskbar->edge == TaskbarEdge::Bottom ? bar.top() - gap - alertSize.height()
                                                     : bar.bottom() + 1 + gap;
            break;
        case TaskbarEdge::Left:
        case TaskbarEdge::Right:
            y = bar.top() + static_cast<int>(std::lround(bar.height() * fraction)) - alertSize.height() / 2;
            x = taskbar->edge == TaskbarEdge::Left ? bar.right() + 1 + gap
                                                   : bar.left() - gap - alertSize.width();
            break;
        }
    }
    x = clampInto(x, area.left(), area.right() + 1 - alertSize.width());
    y = clampInto(y, area.top(), area.bottom() + 1 - alertSize.height());
    return { x, y };
}

} // namespace deze::shell

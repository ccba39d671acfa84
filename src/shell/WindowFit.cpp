#include "shell/WindowFit.h"

#include <algorithm>

namespace deze::shell {

QSize roomInArea(const QMargins& decoration, const QRect& area)
{
    return { std::max(1, area.width() - decoration.left() - decoration.right()),
        std::max(1, area.height() - decoration.top() - decoration.bottom()) };
}

QRect fitIntoArea(const QRect& frame, const QMargins& decoration, const QRect& area)
{
    const QSize size = frame.size().boundedTo(roomInArea(decoration, area));
    const QRect outer = QRect(frame.topLeft(), size).marginsAdded(decoration);
    // Inside the area; a window wider than it (nothing shrinks below a pixel) keeps its left edge in.
    const int x = std::max(area.left(), std::min(outer.left(), area.right() + 1 - outer.width()));
    const int y = std::max(area.top(), std::min(outer.top(), area.bottom() + 1 - outer.height()));
    return { QPoint(x + decoration.left(), y + decoration.top()), size };
}

} // namespace deze::shell

#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

namespace deze::shell {

// The largest content a window has in `area` (a screen's work area) with the window manager's
// frame of `decoration` around it; never smaller than one pixel.
QSize roomInArea(const QMargins& decoration, const QRect& area);

// Where a window with content `frame` and `decoration` around it goes so that it fits `area`: the
// content shrinks to the room the area leaves, and the whole window moves inside the area. The
// answer is the content's new rectangle.
QRect fitIntoArea(const QRect& frame, const QMargins& decoration, const QRect& area);

} // namespace deze::shell

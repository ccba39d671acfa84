#pragma once

#include <QPoint>
#include <QRect>

#include <functional>

class QWidget;

namespace deze::shell {

// The work area of the screen at `point` (what the window manager leaves to ordinary windows),
// else the primary screen's; empty without screens.
QRect workAreaAt(QPoint point);

// Fits a top-level window into `area` now, with the window manager's frame it has now (none
// before it was first shown): shrunk to the room the area leaves, a larger minimum size giving
// way, and moved inside. An empty area changes nothing.
void fitIntoWorkArea(QWidget& window, const QRect& area);

// Does so whenever the window shows, once more when the window manager has framed it (the
// frame's size is known only then), and whenever it grows out of the area while shown. `area` is
// asked each time.
void keepInsideWorkArea(QWidget& window, std::function<QRect()> area);

} // namespace deze::shell

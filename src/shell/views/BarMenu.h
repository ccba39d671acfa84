#pragma once

#include <QPoint>

#include <functional>

class QMenu;
class QWidget;

namespace deze::shell {

// Fills and runs a context menu for a widget of the bar, at `globalPos`. The menu is a window of
// its own, never the widget's child: a widget shown through a graphics scene (a turned side bar)
// would take a child menu into the scene and draw it inside the bar. It goes with `owner`, so a
// row rebuilt while the menu is open takes it along. An empty menu is not shown.
void execBarMenu(QWidget& owner, const QPoint& globalPos, const std::function<void(QMenu&)>& fill);

} // namespace deze::shell

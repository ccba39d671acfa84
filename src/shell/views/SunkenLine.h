#pragma once

#include <Qt>

class QFrame;
class QWidget;

namespace deze::shell {

// The sunken line that parts the groups of a window's controls.
QFrame* sunkenLine(QWidget* parent, Qt::Orientation orientation = Qt::Horizontal);

} // namespace deze::shell

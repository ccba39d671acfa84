#pragma once

#include <QRect>

class QPainter;
class QWidget;

namespace deze::shell {

// The style's focus frame around `rect` of a control that paints itself, while it has the
// keyboard focus: the same mark the style's own buttons show.
void paintFocusFrame(QPainter& painter, const QWidget& control, const QRect& rect);

} // namespace deze::shell

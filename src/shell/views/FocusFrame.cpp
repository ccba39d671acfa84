/*
 * Draws the current style's focus rectangle for a control that has the keyboard focus, and nothing
 * otherwise.
 */
#include "shell/views/FocusFrame.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QWidget>

namespace deze::shell {

void paintFocusFrame(QPainter& painter, const QWidget& control, const QRect& rect)
{
    if (!control.hasFocus())
        return;
    QStyleOptionFocusRect option;
    option.initFrom(&control);
    option.rect = rect;
    option.backgroundColor = control.palette().color(control.backgroundRole());
    // The style may change pen or brush; the caller's painter comes back as it was.
    painter.save();
    control.style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, &control);
    painter.restore();
}

} // namespace deze::shell

/*
 * Builds a sunken horizontal or vertical separator line, owned by the given parent if there is
 * one.
 */
#include "shell/views/SunkenLine.h"

#include <QFrame>

namespace deze::shell {

QFrame* sunkenLine(QWidget* parent, Qt::Orientation orientation)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(orientation == Qt::Horizontal ? QFrame::HLine : QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

} // namespace deze::shell

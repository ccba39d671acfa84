/*
 * Paints a line one pixel high across the widget's width in up to two passes: a faint one, then a
 * stronger one when the overlay is above zero.
 */
#include "startmenu/views/StartMenuSeparator.h"

#include "appearance/TaskbarPalette.h"
#include "appearance/views/AppearanceScope.h"

#include <QPainter>

namespace deze::startmenu {

StartMenuSeparator::StartMenuSeparator(double overlay, QWidget* parent) : QWidget(parent), overlay_(overlay)
{
    setFixedHeight(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void StartMenuSeparator::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The plain divider: a faint line of the column's ink.
    QColor ink = appearance::TaskbarPalette::fromContext(appearance::AppearanceScope::of(this)).color();
    QColor divider = ink;
    divider.setAlphaF(ink.alphaF() * 0.15f);
    painter.fillRect(rect(), divider);
    if (overlay_ <= 0)
        return;
    // The second fill blends over the first: with opaque ink and an overlay of 0.5 the line covers
    // 0.15 + 0.85 * 0.5 = 0.575 of what lies behind.
    ink.setAlphaF(ink.alphaF() * static_cast<float>(overlay_));
    painter.fillRect(rect(), ink);
}

} // namespace deze::startmenu

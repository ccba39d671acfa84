/*
 * Hands painting to a stored function and turns left-button releases and double clicks into a
 * click count that SwitcherWindowRow::performClick resolves.
 */
#include "switcher/views/SwitcherClickArea.h"

#include "switcher/views/SwitcherWindowRow.h"

#include <QMouseEvent>
#include <QPainter>

namespace deze::switcher {

SwitcherClickArea::SwitcherClickArea(
    Draw draw, std::function<void()> select, std::function<void()> open, QWidget* parent)
    : QWidget(parent), draw_(std::move(draw)), select_(std::move(select)), open_(std::move(open))
{ }

void SwitcherClickArea::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Called without a check, so the draw function must not be empty.
    draw_(p, rect());
}

void SwitcherClickArea::mouseReleaseEvent(QMouseEvent* event)
{
    // Releasing outside the area cancels the click. In a double click this first release arrives
    // before the double-click event.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        SwitcherWindowRow::performClick(1, open_, select_);
}

void SwitcherClickArea::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        SwitcherWindowRow::performClick(2, open_, select_);
}

} // namespace deze::switcher

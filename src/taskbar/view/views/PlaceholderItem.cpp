/*
 * Holds an item's place in the bar row with a bare, named widget, and reports the placement it was
 * constructed with whatever the bar or the widget.
 */
#include "taskbar/view/views/PlaceholderItem.h"

#include <QWidget>

namespace deze::taskbar {

PlaceholderItem::PlaceholderItem(QString name, BarItemPlacement placement, Shown shown)
    : name_(std::move(name)), placement_(placement), shown_(std::move(shown))
{ }

bool PlaceholderItem::shown(const BarItemContext& bar) const
{
    // Calling an empty std::function throws, so the unset case is answered first.
    return !shown_ || shown_(bar);
}

QWidget* PlaceholderItem::build(const BarItemContext& bar, QWidget* row)
{
    auto* slot = new QWidget(row);
    slot->setObjectName(name_);
    slot->setFixedSize(int(placement_.width), int(bar.height));
    return slot;
}

BarItemPlacement PlaceholderItem::placement(const BarItemContext&, const QWidget&) const
{
    return placement_;
}

} // namespace deze::taskbar

/*
 * Puts a ClockView in the row while the time and date setting is on.
 */
#include "taskbar/status/views/ClockItem.h"

#include "model/AppModel.h"
#include "taskbar/status/views/ClockView.h"
#include "taskbar/view/views/TaskbarRowsContext.h"

namespace deze::taskbar {

bool ClockItem::shown(const BarItemContext& bar) const
{
    return bar.rows.model.showTimeAndDate();
}

QWidget* ClockItem::build(const BarItemContext& bar, QWidget* row)
{
    return new ClockView(bar.rows, bar.topStyle, int(bar.height), row);
}

BarItemPlacement ClockItem::placement(const BarItemContext&, const QWidget& widget) const
{
    // The width is taken from the built widget, which fixes its own, so the number is not repeated
    // here. The negative inset moves the clock towards its neighbour.
    return { .width = double(widget.width()), .leadingInset = -10 };
}

ModelReads ClockItem::reads() const
{
    return { setting::showTimeAndDate, setting::taskbarClock24Hour };
}

} // namespace deze::taskbar

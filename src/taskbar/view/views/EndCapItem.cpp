/*
 * Plugs EndCapView into the row of bar items: build creates it from the bar's context, placement
 * reports the widget's own width, and reads returns an empty result.
 */
#include "taskbar/view/views/EndCapItem.h"

#include "taskbar/view/TaskbarContentPlan.h"
#include "taskbar/view/views/EndCapView.h"

namespace deze::taskbar {

QWidget* EndCapItem::build(const BarItemContext& bar, QWidget* row)
{
    return new EndCapView(bar.rows, bar.topStyle, bar.plan.snapshotNoticeHidden, row);
}

BarItemPlacement EndCapItem::placement(const BarItemContext&, const QWidget& widget) const
{
    return { .width = double(widget.width()) };
}

ModelReads EndCapItem::reads() const
{
    return {};
}

} // namespace deze::taskbar

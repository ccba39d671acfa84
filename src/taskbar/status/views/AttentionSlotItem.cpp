#include "taskbar/status/views/AttentionSlotItem.h"

#include "taskbar/status/views/AttentionSlotView.h"

namespace deze::taskbar {

QWidget* AttentionSlotItem::build(const BarItemContext& bar, QWidget* row)
{
    return new AttentionSlotView(bar.rows, int(bar.height), row);
}

BarItemPlacement AttentionSlotItem::placement(const BarItemContext&, const QWidget&) const
{
    return { .width = 18 };
}

} // namespace deze::taskbar

/*
 * Adds the attention slot to the bar. The built view fixes its arrangement from the taskbar's
 * location at construction, and that location is the one setting declared as read here.
 */
#include "taskbar/status/views/AttentionSlotItem.h"

#include "model/AppModel.h"
#include "taskbar/effects/TaskbarRoutines.h"
#include "taskbar/status/views/AttentionSlotView.h"
#include "taskbar/view/views/TaskbarRowsContext.h"

namespace deze::taskbar {

QWidget* AttentionSlotItem::build(const BarItemContext& bar, QWidget* row)
{
    return new AttentionSlotView(
        bar.rows, int(bar.height), isTopLocation(bar.rows.model.taskbarLocation()), row);
}

BarItemPlacement AttentionSlotItem::placement(const BarItemContext&, const QWidget&) const
{
    // Must match the fixed width that AttentionSlotView gives itself.
    return { .width = 18 };
}

ModelReads AttentionSlotItem::reads() const
{
    return { setting::taskbarLocation };
}

} // namespace deze::taskbar

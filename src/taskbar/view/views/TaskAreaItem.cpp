#include "taskbar/view/views/TaskAreaItem.h"

#include "taskbar/view/views/TaskRowAreaView.h"

namespace deze::taskbar {

QWidget* TaskAreaItem::build(const BarItemContext& bar, QWidget* row)
{
    return new TaskRowAreaView(bar.rows, bar.plan, row);
}

BarItemPlacement TaskAreaItem::placement(const BarItemContext&, const QWidget&) const
{
    // The divider after the Quickly Launch row, moved back over its −2.5 padding.
    return { .stretches = true, .dividerBefore = -2.5 };
}

void TaskAreaItem::placed(QWidget& widget, const QRectF& barFrame, const QRectF& frame)
{
    static_cast<TaskRowAreaView&>(widget).layoutTabs(barFrame, frame);
}

ModelReads TaskAreaItem::reads() const
{
    return {};
}

} // namespace deze::taskbar

/*
 * Decides whether the status area appears, builds its view and places it in the row. The view
 * reports a changed stack width by signal, which makes the bar row lay out again.
 */
#include "taskbar/view/views/StatusAreaItem.h"

#include "model/AppModel.h"
#include "taskbar/view/views/BarRowView.h"
#include "taskbar/view/views/StatusAreaView.h"
#include "taskbar/view/views/TaskbarRowsContext.h"

#include <QPointer>

namespace deze::taskbar {

bool StatusAreaItem::shown(const BarItemContext& bar) const
{
    const AppModel& model = bar.rows.model;
    // StatusAreaView fills its items from the same two conditions, so keep them in step.
    return model.mediaSliderDisplay() == u"Taskbar"
        || model.speedOverriddenBool(u"cpuDisplay", bar.rows.settings.storedMediaShowCPU);
}

QWidget* StatusAreaItem::build(const BarItemContext& bar, QWidget* row)
{
    auto* view = new StatusAreaView(bar.rows, bar.plan, row);
    QPointer<BarRowView> barRow = qobject_cast<BarRowView*>(row);
    QObject::connect(view, &StatusAreaView::widthChanged, row, [barRow] {
        if (barRow)
            barRow->relayout();
    });
    return view;
}

BarItemPlacement StatusAreaItem::placement(const BarItemContext&, const QWidget& widget) const
{
    // The stack is moved 2 points back, and the view starts with the drop gap before it.
    const double back = 2 + StatusAreaView::dropGap;
    // The cast is unchecked: `widget` must be the view that build() made. With a gap of 5, `back`
    // is 7 and the leading inset −7.
    const auto& stack = static_cast<const StatusAreaView&>(widget);
    return {
        .width = double(stack.layoutWidth()), .leadingInset = -back, .trailingInset = 2, .dividerBefore = -10
    };
}

ModelReads StatusAreaItem::reads() const
{
    return { setting::mediaSliderDisplay, setting::mediaShowCPU, state::machineSpeedRevision };
}

} // namespace deze::taskbar

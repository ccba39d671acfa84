#include "taskbar/view/views/QuicklyLaunchBarItem.h"

#include "appearance/views/AppearanceScope.h"
#include "platform/Scheduler.h"
#include "taskbar/taskrow/views/QuicklyLaunchView.h"
#include "taskbar/view/views/BarRowView.h"
#include "taskbar/view/views/TaskbarRowsContext.h"

#include <QPointer>

namespace deze::taskbar {

QWidget* QuicklyLaunchBarItem::build(const BarItemContext& bar, QWidget* row)
{
    TaskbarRowsContext& rows = bar.rows;
    if (!rows.quicklyLaunch) {
        auto* slot = new QWidget(row);
        slot->setObjectName(QStringLiteral("quicklyLaunch"));
        slot->setFixedSize(0, int(bar.height));
        return slot;
    }
    auto* view = new QuicklyLaunchView(rows.model, rows.scheduler, *rows.quicklyLaunch, rows.requests,
        rows.draggedFiles, appearance::TaskbarPalette::fromContext(appearance::AppearanceScope::of(row)),
        rows.launchLists, row, rows.folderPopups);
    view->iconEditor = rows.iconEditor;
    if (rows.swell)
        view->magnifyWith(*rows.swell);
    // The cast gives null when `row` is not a BarRowView, and width changes then do nothing; the
    // QPointer also covers a bar row that is already being destroyed.
    QPointer<BarRowView> barRow = qobject_cast<BarRowView*>(row);
    QObject::connect(view, &QuicklyLaunchView::widthChanged, row, [barRow] {
        if (barRow)
            barRow->relayout();
    });
    return view;
}

BarItemPlacement QuicklyLaunchBarItem::placement(const BarItemContext&, const QWidget& widget) const
{
    return {
        .width = double(widget.width()), .leadingInset = -2.5, .trailingInset = -2.5, .dividerBefore = 0
    };
}

} // namespace deze::taskbar

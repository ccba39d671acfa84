/*
 * Stacks the status controls from left to right behind a gap and takes a dragged task dropped on
 * them. The items are chosen once, in the constructor; later changes of a control's width only
 * move the controls. The drop side uses the entries of the latest plan and the drag state shared
 * through the rows context.
 */
#include "taskbar/view/views/StatusAreaView.h"

#include "model/AppModel.h"
#include "taskbar/status/views/StatusControls.h"
#include "taskbar/view/DropAnchors.h"
#include "taskbar/view/MainRowLock.h"
#include "taskbar/view/TaskDrops.h"
#include "taskbar/view/TaskbarContentPlan.h"
#include "taskbar/view/views/TaskbarRowsContext.h"

#include <QDragEnterEvent>
#include <QMimeData>

#include <algorithm>

namespace deze::taskbar {

namespace {
constexpr int controlHeight = 28;
}

StatusAreaView::StatusAreaView(TaskbarRowsContext& context, const TaskbarContentPlan& plan, QWidget* parent)
    : QWidget(parent), context_(context), displayEntries_(plan.displayEntries), fitCount_(plan.fitCount)
{
    setObjectName(QStringLiteral("statusArea"));
    const AppModel& model = context.model;
    if (model.speedOverriddenBool(u"cpuDisplay", context.settings.storedMediaShowCPU))
        items_ << QStringLiteral("cpu");
    if (model.mediaSliderDisplay() == u"Taskbar") {
        if (context.settings.mediaShowBattery)
            items_ << QStringLiteral("battery");
        if (context.settings.mediaShowScreen)
            items_ << QStringLiteral("brightness");
        if (context.settings.mediaShowSound)
            items_ << QStringLiteral("volume");
    }
    // An item without a control still gets a named widget of zero width, so `controls_` stays
    // parallel to `items_`.
    for (const auto& item : std::as_const(items_)) {
        QWidget* control = makeStatusControl(item, context, this);
        if (!control) {
            control = new QWidget(this);
            control->setObjectName(item);
            control->setFixedSize(0, controlHeight);
        }
        controls_.append(control);
        onStatusControlWidthChanged(*control, this, [this] {
            const int before = layoutWidth_;
            layoutControls();
            // Only a change of the width the row sees is signalled, which spares the row a layout
            // when the stack takes the same space.
            if (layoutWidth_ != before)
                emit widthChanged();
        });
    }
    layoutControls();
    // Read once, here: this class does not update it when a drag starts or ends later.
    setAcceptDrops(context.drag.draggedTaskID.has_value());
}

void StatusAreaView::layoutControls()
{
    // `x` advances by the layout width while `end` follows the real right edge. Two controls 28
    // wide with a layout width of 24 stand at 5 and 29; `layoutWidth_` becomes 53, the gap
    // included, and the view is 57 wide.
    int x = int(dropGap);
    int end = x;
    for (QWidget* control : std::as_const(controls_)) {
        control->move(x, 0);
        end = std::max(end, x + control->width());
        x += statusControlLayoutWidth(*control);
    }
    layoutWidth_ = x;
    // Wider than its place in the row when the last control's click area reaches past it.
    setFixedSize(std::max(x, end), controlHeight);
}

void StatusAreaView::setEntries(const TaskbarContentPlan& plan)
{
    displayEntries_ = plan.displayEntries;
    fitCount_ = plan.fitCount;
}

bool StatusAreaView::dropTask()
{
    const auto last = lastDraggableEntryID(displayEntries_, 0, fitCount_, false);
    if (!context_.drag.draggedTaskID || !last)
        return false;
    TaskDrops drops(context_.model, context_.commands, context_.drag);
    const bool accepted = drops.dropOnEdge(*last, true,
        [this](const QString&) { releaseDraggedWindows(context_.model, context_.draggedWindowIDs); });
    // Told after a refused drop too, but not after the early return above, where no drop was
    // tried.
    context_.host.dragStateChanged();
    return accepted;
}

void StatusAreaView::dragEnterEvent(QDragEnterEvent* event)
{
    // Text dragged from elsewhere is turned away, since then no task ID is set.
    if (event->mimeData()->hasText() && context_.drag.draggedTaskID)
        event->acceptProposedAction();
    else
        event->ignore();
}

void StatusAreaView::dragMoveEvent(QDragMoveEvent* event)
{
    event->acceptProposedAction();
}

void StatusAreaView::dropEvent(QDropEvent* event)
{
    if (dropTask())
        event->acceptProposedAction();
    else
        event->ignore();
}

} // namespace deze::taskbar

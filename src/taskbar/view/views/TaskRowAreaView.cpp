/*
 * Turns the entries of a plan that fit into tab widgets and lays them out in the area.
 * Construction and setPlan() only make or reuse the widgets; layoutTabs() then computes the
 * placement, moves the tabs and shows them. The stored placement also serves drops, which tell the
 * empty rest of the row from the tabs by it. Settings, drag state and stretched widths are shared
 * with the other rows through the context.
 */
#include "taskbar/view/views/TaskRowAreaView.h"

#include "model/AppModel.h"
#include "platform/Scheduler.h"
#include "taskbar/view/DropAnchors.h"
#include "taskbar/view/MainRowLock.h"
#include "taskbar/view/TaskDrops.h"
#include "taskbar/view/views/BarSurfaces.h"
#include "taskbar/view/views/TaskPlaceholderFace.h"
#include "taskbar/view/views/TaskbarRowsContext.h"

#include <QDragEnterEvent>
#include <QMimeData>

namespace deze::taskbar {

namespace {
constexpr double tabHeight = 28;

bool stretchToFitIsActive(const AppModel& model, bool stretchSetting)
{
    // The mode is required as well: the setting alone stretches nothing.
    return model.zudizovDovrinMode() && model.speedOverriddenBool(u"stretchToFit", stretchSetting);
}
} // namespace

TaskRowAreaView::TaskRowAreaView(TaskbarRowsContext& context, const TaskbarContentPlan& plan, QWidget* parent)
    : QWidget(parent),
      context_(context),
      entries_(plan.displayEntries.mid(0, plan.fitCount)),
      widths_(plan.entryWidths.mid(0, plan.fitCount)),
      hasOverflowRows_(plan.hasOverflowRows),
      sideLocation_(plan.sideLocation),
      rightToLeft_(plan.rightVariant),
      barWidth_(plan.screenWidth)
{
    displayEntries_ = plan.displayEntries;
    fitCount_ = plan.fitCount;
    setAcceptDrops(context.drag.draggedTaskID.has_value());
    setObjectName(QStringLiteral("taskArea"));
    buildFaces();
}

// The side location, direction and bar width keep their values from construction. With a widget
// pool, the old faces are left to it: they must be parked before this call to be taken again, and
// swept after it.
void TaskRowAreaView::setPlan(const TaskbarContentPlan& plan)
{
    entries_ = plan.displayEntries.mid(0, plan.fitCount);
    widths_ = plan.entryWidths.mid(0, plan.fitCount);
    hasOverflowRows_ = plan.hasOverflowRows;
    displayEntries_ = plan.displayEntries;
    fitCount_ = plan.fitCount;
    // Without kept widgets each build makes its own.
    if (!context_.taskWidgets)
        qDeleteAll(faces_);
    // Must follow at once, since it clears the list that still holds the pointers just deleted.
    buildFaces();
}

void TaskRowAreaView::buildFaces()
{
    faces_.clear();
    for (const auto& entry : std::as_const(entries_)) {
        // faces_.size() is the index of the entry at hand, as its face is not appended yet. A
        // missing width reads as 0 and gives no title; exactly 48 gives none either.
        const bool titled = widths_.value(faces_.size()) > 48;
        faces_.append(makeTaskEntryWidget(
            context_, entry, faces_.size(), widths_.value(faces_.size()), titled, false, this));
    }
}

void TaskRowAreaView::layoutTabs(const QRectF& barFrame, const QRectF& areaFrame)
{
    const AppModel& model = context_.model;
    TaskRowPlacementInputs in;
    in.entries = entries_;
    in.widths = widths_;
    in.taskAreaWidth = areaFrame.width();
    in.tabLocation = context_.settings.tabLocation;
    in.centerAutoShift = context_.settings.centerAutoShift;
    in.centerArrowsEnabled
        = model.speedOverriddenBool(u"centerArrows", context_.settings.storedCenterArrowsEnabled);
    in.sideLocation = sideLocation_;
    in.rightVariant = rightToLeft_;
    in.hasOverflowRows = hasOverflowRows_;
    in.stretchToFitActive = stretchToFitIsActive(model, context_.settings.stretchToFit);
    in.barFrame = barFrame;
    in.taskAreaFrame = areaFrame;
    in.armedResizeID = context_.armedResizeID;
    in.tabShiftDuringResize = context_.tabShiftDuringResize;
    in.stretch = context_.stretch;
    // Stored before the arrows are placed and before the tabs move, because dropAt() and
    // trailingZone() read it later.
    placement_ = placeTaskRow(in);
    context_.host.placeCenterArrows(*this, placement_);
    // Stretched tabs moved under the pointer: the magnifier looks again on the next turn.
    const QList<double> stretched = placement_.stretched ? placement_.widths : QList<double>();
    // An empty list means not stretched, so the end of stretching counts as a change too.
    // Comparing with the shared widths keeps a repeated layout with equal widths from posting
    // again.
    if (stretched != context_.stretchedWidths) {
        context_.stretchedWidths = stretched;
        if (const auto& update = context_.magnificationUpdate)
            context_.scheduler.post(update);
    }

    // With a shift of 10 and widths 100 and 80 the tabs start at 10 and 114, 4 apart. In an area
    // 40 high they stand 6 from the top.
    double x = placement_.shift;
    const double y = (height() - tabHeight) / 2;
    for (qsizetype i = 0; i < faces_.size(); ++i) {
        const double w = placement_.widths.value(i);
        place(faces_[i], QRectF(x, y, w, tabHeight), areaFrame.width(), rightToLeft_);
        // Shown once in its place (an area built in place is shown already), so that a new tab
        // never flashes over the others.
        faces_[i]->show();
        x += w + 4;
    }
}

// Meaningful only after layoutTabs(), which computes the zone.
QRectF TaskRowAreaView::trailingZone() const
{
    const QRectF zone(placement_.trailingZoneX, (height() - 28) / 2.0, placement_.trailingZoneWidth, 28);
    return directed(zone, width(), rightToLeft_);
}

bool TaskRowAreaView::dropAt(QPointF point)
{
    if (!context_.drag.draggedTaskID)
        return false;
    TaskDrops drops(context_.model, context_.commands, context_.drag);
    const auto release
        = [this](const QString&) { releaseDraggedWindows(context_.model, context_.draggedWindowIDs); };
    bool accepted = false;
    // Without a draggable entry there is no edge to drop on, so even a point in the empty zone
    // takes the other branch, which is handed whatever the search for a first entry gives.
    if (const auto last = lastDraggableEntryID(displayEntries_, 0, fitCount_, false);
        last && trailingZone().contains(point)) {
        accepted = drops.dropOnEdge(*last, true, release);
    } else {
        accepted = drops.dropOnTaskRow(
            firstDraggableEntryID(displayEntries_, 0, fitCount_, rightToLeft_), rightToLeft_, release);
    }
    // Sent whether or not the drop was accepted, once the drop has been tried.
    context_.host.dragStateChanged();
    return accepted;
}

void TaskRowAreaView::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasText() && context_.drag.draggedTaskID)
        event->acceptProposedAction();
    else
        event->ignore();
}

void TaskRowAreaView::dragMoveEvent(QDragMoveEvent* event)
{
    event->acceptProposedAction();
}

void TaskRowAreaView::dropEvent(QDropEvent* event)
{
    if (dropAt(event->position()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TaskRowAreaView::capture()
{
    captureLayoutWidths(context_.capture, barWidth_, width());
}

void TaskRowAreaView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A resize while hidden is not measured; showEvent() captures the width once the area appears.
    if (isVisible())
        capture();
}

void TaskRowAreaView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    capture();
}

} // namespace deze::taskbar

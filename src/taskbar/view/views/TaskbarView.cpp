#include "taskbar/view/views/TaskbarView.h"

#include "model/AppModel.h"
#include "panels/TaskbarNotifications.h"
#include "panels/views/TaskbarInputProbeView.h"
#include "platform/Scheduler.h"
#include "taskbar/view/TaskbarViewRoutines.h"
#include "taskbar/view/views/TaskbarBackgroundPainter.h"

#include <QPainter>

namespace deze::taskbar {

using namespace Qt::StringLiterals;

namespace {
constexpr double rowHeight = 34;
constexpr double bumpStrip = 3;
} // namespace

TaskbarView::TaskbarView(AppModel& model, platform::Scheduler& scheduler, Actions actions, QWidget* parent)
    : QWidget(parent), model_(model), modelAlive_(&model), scheduler_(scheduler), actions_(std::move(actions))
{
    setAttribute(Qt::WA_TranslucentBackground);
    mainRowRegion_ = new panels::TaskbarInputProbeView(this);
    mainRowRegion_->interactive = true;
    mainRowRegion_->mainTaskbar = true;
    // The overflow rows collapse when the pointer comes back to the main row; with no overflow
    // rows built yet there is nothing to collapse.
    mainRowRegion_->hover = [](bool) {};
    barRowSlot_ = new QWidget(this);
    barRowSlot_->setObjectName(u"barRowSlot"_s);
    barRowSlot_->setAttribute(Qt::WA_TranslucentBackground);
    rebuildPlan();
    observeModel();
}

TaskbarView::~TaskbarView()
{
    dragEnded();
}

void TaskbarView::setQuarterTurn(int degrees)
{
    degrees_ = degrees;
    rebuildPlan();
    placeChildren();
    update();
}

QSizeF TaskbarView::barSize() const
{
    const QSizeF s = size();
    return degrees_ == 0 ? s : s.transposed();
}

QTransform TaskbarView::barTransform() const
{
    if (degrees_ == 0)
        return {};
    const QSizeF bar = barSize();
    QTransform t;
    t.translate(width() / 2.0, height() / 2.0);
    t.rotate(degrees_);
    t.translate(-bar.width() / 2.0, -bar.height() / 2.0);
    return t;
}

QRectF TaskbarView::toWidget(const QRectF& barRect) const
{
    return barTransform().mapRect(barRect);
}

QRectF TaskbarView::mirrored(const QRectF& r) const
{
    if (!plan_.rightVariant)
        return r;
    return { barSize().width() - r.right(), r.y(), r.width(), r.height() };
}

QRectF TaskbarView::mainRowRect() const
{
    // The stack is aligned to the screen edge: the top for the top styles, else the bottom.
    const double y = plan_.topStyle ? 0.0 : barSize().height() - rowHeight;
    return mirrored(QRectF(0, y, plan_.screenWidth, rowHeight));
}

QRectF TaskbarView::appContainerBumpRect() const
{
    const double w = model_.appContainerBumpWidth();
    if (plan_.topStyle) {
        // Below the bar, nudged 2 points toward the leading edge, its trailing point masked.
        return mirrored(QRectF(-2, rowHeight, std::max(w - 1, 0.0), bumpStrip));
    }
    return mirrored(QRectF(0, barSize().height() - rowHeight - bumpStrip, w, bumpStrip));
}

void TaskbarView::rebuildPlan()
{
    plan_ = TaskbarContentPlan::forLocation(
        model_.taskbarLocation(), barSize().width(), savedTaskbarScreenWidth);
}

void TaskbarView::publishPlan(bool first)
{
    const int rows = plan_.layoutRowCount + 1;
    if (first || rows != publishedRowCount_) {
        publishedRowCount_ = rows;
        model_.set(state::taskOverflowRowCount, rows);
    }
    if (first || plan_.overflowLeadingEdge != publishedLeadingEdge_) {
        publishedLeadingEdge_ = plan_.overflowLeadingEdge;
        model_.set(state::primaryOverflowLeftEdge, plan_.overflowLeadingEdge);
    }
    if (plan_.fitCount != lastFitCount_) {
        lastFitCount_ = plan_.fitCount;
        unlockOverflowingEntries(model_, plan_.keptEntries, plan_.fitCount);
    }
    if (plan_.overflowOpen != lastOverflowOpen_) {
        lastOverflowOpen_ = plan_.overflowOpen;
        model_.set(state::taskOverflowRowsVisible, model_.autoHideOverflow() && plan_.overflowOpen);
    }
}

void TaskbarView::placeChildren()
{
    const QRectF row = toWidget(mainRowRect());
    mainRowRegion_->setGeometry(row.toAlignedRect());
    // The bar row's content: leading padding 5, vertical padding 3.
    const QRectF content
        = mainRowRect().adjusted(plan_.rightVariant ? 0 : 5, 3, plan_.rightVariant ? -5 : 0, -3);
    barRowSlot_->setGeometry(toWidget(content).toAlignedRect());
    barRowSlot_->setLayoutDirection(plan_.rightVariant ? Qt::RightToLeft : Qt::LeftToRight);
}

void TaskbarView::requestLayoutCapture()
{
    taskbarLayoutCapturePending = true;
    ++taskbarLayoutCaptureGeneration;
}

void TaskbarView::setDraggedTaskID(std::optional<QString> id)
{
    if (id == draggedTaskID_)
        return;
    draggedTaskID_ = std::move(id);
    if (draggedTaskID_) {
        // Drag start: the refresh stands still while the task list is under the pointer; the
        // refresh cycle stops its timers when it sees the flag.
        if (!model_.taskbarDragInProgress())
            model_.set(state::taskbarDragInProgress, true);
    } else {
        overflowDragReveal = false;
        taskDropCue.reset();
        draggedWindowIDs.clear();
        dragEnded();
    }
    update();
}

void TaskbarView::dragEnded()
{
    if (!modelAlive_)
        return;
    // Clearing the flag lets the refresh cycle restart its timers (only the background one while
    // the taskbar is hidden).
    if (model_.taskbarDragInProgress())
        model_.set(state::taskbarDragInProgress, false);
}

void TaskbarView::hidePopupsRequested()
{
    overflowLatchedOpen = false;
    overflowArrowHovered = false;
    overflowDragReveal = false;
    ++overflowArrowHoverToken;
    hoveredOverflowRows.clear();
    topOverflowRowHoverRows.clear();
    topOverflowRevealHoverRows.clear();
    pendingHoverLeaves.clear();
    pendingHoverEnters.clear();
    if (model_.autoHideOverflow())
        model_.set(state::taskOverflowRowsVisible, false);
    update();
}

void TaskbarView::observeModel()
{
    auto& notifications = model_.notificationCenter();
    notifications.observe(notification::openTaskbarOverflowFromCorner, this, [this] {
        overflowLatchedOpen = true;
        update();
    });
    notifications.observe(notification::hideTaskbarPopupsRequested, this, [this] { hidePopupsRequested(); });

    model_.onChange(setting::taskbarLocation, this, [this] {
        rebuildPlan();
        placeChildren();
        publishPlan(false);
        update();
    });
    model_.onChange(setting::displayFullWSMenuByQuicklyLaunch, this, [this] {
        if (!model_.displayFullWSMenuByQuicklyLaunch() && actions_.closeWorkspacePopup)
            actions_.closeWorkspacePopup();
    });
    model_.onChange(setting::mediaSliderDisplay, this, [this] { requestLayoutCapture(); });
    model_.onChange(setting::quicklyLaunchIconSize, this, [this] {
        const int generation = ++quicklyLaunchIconSizeRecalcGeneration;
        // Only the last of a burst of changes asks, 1 s after it.
        iconSizeCapture_ = scheduler_.singleShot(platform::seconds(1.0), [this, generation] {
            if (quicklyLaunchIconSizeRecalcGeneration == generation)
                requestLayoutCapture();
        });
    });
    model_.onChange(setting::autoHideOverflow, this, [this] {
        overflowLatchedOpen = false;
        hoveredOverflowRows.clear();
        topOverflowRowHoverRows.clear();
        topOverflowRevealHoverRows.clear();
        pendingHoverLeaves.clear();
        pendingHoverEnters.clear();
        model_.set(state::taskOverflowRowsVisible, false);
        if (model_.autoHideOverflow())
            model_.set(state::taskRowsExpanded, true);
        update();
    });
    model_.onChange(setting::groupingMode, this, [this] {
        model_.set(state::taskbarOverflowReturnLocked, false);
        model_.set(state::taskbarLockedMainWindowIDs, StringSet());
    });
    model_.onChange(setting::customGroupMembers, this, [this] {
        taskDropCue.reset();
        pruneTaskWidthOverrides(model_, plan_.displayEntries);
        lockGroupEntryIdentifiers(model_, plan_.keptEntries);
    });
    model_.onChange(state::runningApps, this, [this] {
        QStringList ids;
        for (const RunningAppItem& item : model_.runningApps())
            ids.push_back(item.id);
        if (ids == lastRunningIDs_)
            return;
        lastRunningIDs_ = ids;
        pruneTaskWidthOverrides(model_, plan_.displayEntries);
        pruneLockedMainWindowIDs(model_, plan_.displayEntries);
    });
    model_.onChange(state::settingsWindowVisible, this,
        [this] { pruneTaskWidthOverrides(model_, plan_.displayEntries); });
    model_.onChange(state::packageEditorWindowVisible, this,
        [this] { pruneTaskWidthOverrides(model_, plan_.displayEntries); });
    connect(&model_, &AppModel::changed, this, qOverload<>(&QWidget::update));
    for (const auto& item : model_.runningApps())
        lastRunningIDs_.push_back(item.id);
}

void TaskbarView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    rebuildPlan();
    placeChildren();
    if (shownOnce_)
        publishPlan(false);
}

void TaskbarView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!shownOnce_) {
        shownOnce_ = true;
        rebuildPlan();
        placeChildren();
        publishPlan(true);
    }
}

void TaskbarView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    dragEnded();
}

void TaskbarView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setTransform(barTransform());
    painter.setClipRect(QRectF(QPointF(0, 0), barSize()));
    const QString& loc = model_.taskbarLocation();
    const bool topLocation = plan_.topStyle && !plan_.sideLocation;

    // The app-container bump: the 3-point strip of a w x 34 shape next to the bar.
    const QRectF bump = appContainerBumpRect();
    if (bump.width() > 0) {
        const double w = model_.appContainerBumpWidth();
        QRectF shapeRect(bump.x(), plan_.topStyle ? bump.bottom() - rowHeight : bump.y(), w, rowHeight);
        if (plan_.rightVariant)
            shapeRect.moveRight(bump.right() + (plan_.topStyle ? 1 : 0));
        const bool bottom = loc == u"bottomL"_s || loc == u"bottomR"_s;
        const double r = 8;
        const QPainterPath shape = topLocation ? unevenRoundedRect(shapeRect, 0, 0, r, r)
            : bottom
            ? unevenRoundedRect(shapeRect, plan_.rightVariant ? r : 0, plan_.rightVariant ? 0 : r, 0, 0)
            : unevenRoundedRect(shapeRect, 0, 0, 0, 0);
        painter.save();
        painter.setClipRect(bump, Qt::IntersectClip);
        paintTaskbarBackgroundLayers(painter, shapeRect, model_, topLocation, topLocation ? nullptr : &shape);
        painter.restore();
    }

    // The main row's background: the colour layer and the image layer in the chosen order; no
    // background image is set up yet, so the colour layer stands alone.
    const QRectF row = mainRowRect();
    paintTaskbarBackgroundLayers(painter, row, model_, plan_.topStyle);
}

} // namespace deze::taskbar

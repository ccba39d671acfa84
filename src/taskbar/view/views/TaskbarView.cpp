#include "taskbar/view/views/TaskbarView.h"

#include "appearance/OwnWindowTasks.h"
#include "appearance/StartButtonFaces.h"
#include "taskbar/view/TaskbarViewOwner.h"

#include "appearance/TaskbarPalette.h"
#include "appearance/views/AppearanceScope.h"
#include "model/AppModel.h"
#include "platform/Platform.h"
#include "platform/Scheduler.h"
#include "shell/TaskbarNotifications.h"
#include "shell/views/TaskbarInputProbeView.h"
#include "taskbar/TaskCommands.h"
#include "taskbar/TaskbarLog.h"
#include "taskbar/TaskbarReads.h"
#include "taskbar/effects/TaskbarRoutines.h"
#include "taskbar/magnification/MagnificationOptions.h"
#include "taskbar/magnification/views/TaskbarSwellCoordinator.h"
#include "taskbar/taskrow/TaskTabDrops.h"
#include "taskbar/taskrow/views/BulkControlMenus.h"
#include "taskbar/view/OverflowRowHover.h"
#include "taskbar/view/StartButtonActions.h"
#include "taskbar/view/TaskWidthFitting.h"
#include "taskbar/view/TaskbarViewRoutines.h"
#include "taskbar/view/views/BarRowView.h"
#include "taskbar/view/views/BarSurfaces.h"
#include "taskbar/view/views/CenterArrowsView.h"
#include "taskbar/view/views/OverflowRowView.h"
#include "taskbar/view/views/StatusAreaView.h"
#include "taskbar/view/views/TaskEntryWidgets.h"
#include "taskbar/view/views/TaskRowAreaView.h"
#include "taskbar/view/views/TaskbarBackgroundPainter.h"
#include "taskbar/view/views/TaskbarRowsContext.h"
#include "tracking/spaces/CurrentWorkspace.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPainter>
#include <QResizeEvent>

#include <tuple>

namespace deze::taskbar {

using namespace Qt::StringLiterals;

namespace {
constexpr double rowHeight = 34;
constexpr double bumpStrip = 3;
} // namespace

TaskbarView::TaskbarView(AppModel& model, platform::Platform& platform, shell::Requests& requests,
    TaskbarViewOwner* owner, RowServices services, QWidget* parent)
    : QWidget(parent),
      model_(model),
      modelAlive_(&model),
      platform_(platform),
      scheduler_(platform.scheduler),
      owner_(owner),
      services_(std::move(services)),
      arrowHover_(platform.scheduler)
{
    setAttribute(Qt::WA_TranslucentBackground);
    planner_ = std::make_unique<TaskbarContentPlanner>(model_, services_.commands, measurer_);
    hover_ = new OverflowRowHover(model_, platform_, this);
    context_ = std::make_unique<TaskbarRowsContext>(TaskbarRowsContext { model_, scheduler_, platform_.clock,
        platform_.eventMonitors, platform_.inputEvents, platform_.draggedFiles, requests, *this, *hover_ });
    context_->commands = services_.commands;
    context_->alerts = services_.alerts;
    context_->taskEntries = services_.taskEntries;
    context_->status = services_.status;
    context_->quicklyLaunch = services_.quicklyLaunch;
    context_->launchLists = services_.launchLists;
    context_->iconEditor = services_.iconEditor;
    context_->folderPopups = services_.folderPopups;
    context_->displayAwake = services_.displayAwake;
    context_->startButtonFaces = services_.startButtonFaces;
    startButtonActions_
        = std::make_unique<StartButtonActions>(model_, *hover_, services_.commands, requests, owner_);
    context_->startButtonActions = startButtonActions_.get();
    arrowHover_.onChange = [this] { scheduleReplan(); };
    readSettings();
    lastNonDesktop_ = tracking::isCurrentWorkspaceNonDesktop(model_);
    lastAutoHideOverflow_ = model_.autoHideOverflow();

    // The main row's region comes first: shown (and so listed in the panel's regions) before the
    // rows, which are kept across plans.
    mainRowRegion_ = new shell::TaskbarInputProbeView(this);
    mainRowRegion_->interactive = true;
    mainRowRegion_->mainTaskbar = true;
    // The overflow rows collapse when the pointer comes back to the main row.
    mainRowRegion_->hover = [this](bool hovering) {
        hover_->collapseHoveredOverflowRows(hovering, draggedTaskID_.has_value());
    };
    column_ = new QWidget(this);
    column_->setObjectName(u"rowsColumn"_s);
    column_->setAttribute(Qt::WA_TranslucentBackground);
    taskWidgets_ = std::make_unique<TaskEntryWidgets>();
    context_->taskWidgets = taskWidgets_.get();
    barRowSlot_ = new QWidget(column_);
    barRowSlot_->setObjectName(u"barRowSlot"_s);
    barRowSlot_->setAttribute(Qt::WA_TranslucentBackground);
    context_->swell = services_.swell;
    if (services_.swell)
        context_->magnificationUpdate = [swell = QPointer(services_.swell)] {
            if (swell)
                swell->scheduleUpdate();
        };
    context_->stretch = stretchedTaskWidths;
    centerArrows_ = new CenterArrowsView(model_, platform_, barRowSlot_);
    connect(hover_, &OverflowRowHover::stateChanged, this, [this] { scheduleReplan(); });
    rebuildPlan();
    observeModel();
}

void TaskbarView::snapshotAcknowledged()
{
    scheduleReplan();
}

void TaskbarView::overflowDragRevealed()
{
    overflowDragReveal = true;
    scheduleReplan();
}

void TaskbarView::overflowArrowHoverChanged(bool entered)
{
    arrowHover_.setHover(entered);
}

void TaskbarView::dragStateChanged()
{
    setDraggedTaskID(context_->drag.draggedTaskID);
    scheduleReplan();
}

void TaskbarView::placeCenterArrows(QWidget& area, const TaskRowPlacement& p)
{
    QWidget* row = area.parentWidget();
    if (!p.showsCenterArrows || !row) {
        centerArrows_->place(false, {});
        return;
    }
    // Behind the row's tabs, across the task area or, moved by the placement, the whole bar.
    if (centerArrows_->parentWidget() != row)
        centerArrows_->setParent(row);
    const QRect a = area.geometry();
    const double w = p.centerArrowsWidth;
    const double x
        = plan_.rightVariant ? a.x() + a.width() - w - p.centerArrowsOffset : a.x() + p.centerArrowsOffset;
    centerArrows_->place(true, QRectF(x, a.y() + (a.height() - 28) / 2.0, w, 28));
    centerArrows_->stackUnder(&area);
}

TaskbarView::~TaskbarView()
{
    dragEnded();
    // The rows hold the context; they go first.
    delete column_;
    column_ = nullptr;
    taskWidgets_.reset();
    delete turned_;
}

void TaskbarView::setQuarterTurn(int degrees)
{
    degrees_ = degrees;
    rebuildPlan();
    rebuildRows();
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

void TaskbarView::readSettings()
{
    context_->settings = RowViewSettings::read(model_);
    if (context_->startButtonFaces)
        context_->startThemeImageKey = context_->startButtonFaces->themeImageKey();
    context_->backgroundImage
        = context_->commands ? context_->commands->taskbarBackgroundImage() : std::optional<QImage>();
    context_->magnificationOptions
        = magnificationOptions_.read(context_->settings.taskbarMagnificationOptions);
    const MagnificationProfile zoom = magnificationProfile(context_->magnificationOptions, u"Zoom"_s);
    context_->zoomScale = 1 + zoom.amount / 100;
    context_->zoomDuration = zoom.duration / 1000;
}

void TaskbarView::rebuildPlan()
{
    const OverflowHoverState& hover = hover_->state();
    TaskbarPlanInputs in;
    in.geometryWidth = barSize().width();
    in.savedTaskbarScreenWidth = context_->capture.savedTaskbarScreenWidth;
    in.savedTaskAreaWidth = context_->capture.savedTaskAreaWidth;
    in.allWindowsTabEnabled = context_->settings.allWindowsTabEnabled;
    in.overflowLatchedOpen = hover.overflowLatchedOpen;
    in.overflowHeldByGroupPopup = overflowHeldByGroupPopup;
    in.overflowDragReveal = overflowDragReveal;
    in.overflowArrowHovered = arrowHover_.hovered();
    in.anyOverflowRowHovered = !hover.hoveredOverflowRows.isEmpty();
    in.snapshotBulkControlsAcknowledged = context_->snapshotBulkControlsAcknowledged;
    in.suppressSnapshotModeInfo = context_->settings.suppressSnapshotModeInfo;
    if (auto* own = services_.ownWindowTasks) {
        in.stylesTab = own->stylesWindowTaskItem();
        in.settingsTab = own->settingsWindowTaskItem();
    }
    plan_ = planner_->planTaskbarContent(in);
    context_->displayEntries = plan_.displayEntries;
    context_->mainRowCount = plan_.fitCount;
}

ModelReads TaskbarView::entryReads()
{
    // The order and the custom groups of the tasks (what a closing window takes out of them), the
    // task lists, and what the tabs' faces follow by themselves; the row count is this view's own.
    return ModelReads { setting::taskOrder, setting::customGroupMembers, state::runningApps,
        state::managedWorkspaceTasks, state::activeBlueStripWindowID, state::previousWindowIDsByApplication,
        state::taskOverflowRowCount }
        .withoutUnnamed();
}

void TaskbarView::replan()
{
    // What the plan and the rows read is what the view listens to.
    const readcheck::ContextScope checked(this);
    replanScheduled_ = false;
    replanTimer_ = {};
    if (!modelAlive_)
        return;
    // A menu is open, perhaps a tab's: its button stays until the menu closes, then the newest
    // plan is shown.
    if (rowsBuilt_ && QApplication::activePopupWidget()) {
        replanScheduled_ = true;
        replanTimer_ = scheduler_.singleShot(std::chrono::milliseconds(100), [this] { replan(); });
        return;
    }
    const qint64 began = lcTaskbarTiming().isDebugEnabled() ? QDateTime::currentMSecsSinceEpoch() : 0;
    const RowViewSettings settingsBefore = context_->settings;
    const qint64 startImageBefore = context_->startThemeImageKey;
    readSettings();
    const TaskbarContentPlan before = plan_;
    const LayoutCapture capture = context_->capture;
    rebuildPlan();
    // The bar row's items read the settings and the start button's image when they are built: a
    // changed one builds it again.
    const bool barRowChanged
        = context_->settings != settingsBefore || context_->startThemeImageKey != startImageBefore;
    // Only the entries changed (no setting, no other state, no drag): the rows keep what they
    // built and repaint only what moved or looks different; anything else draws everything again.
    const bool entriesOnly
        = !std::exchange(wholeReplanPending_, false) && rowsBuilt_ && !barRowChanged && !draggedTaskID_;
    const bool planChanged = plan_ != before || !rowsBuilt_ || barRowChanged;
    if (planChanged || showsOtherIcons(before, plan_)) {
        const BarRowView* barRowBefore = barRow_;
        const qsizetype rowsBefore = rowViews_.size();
        rebuildRows(entriesOnly);
        // New icons alone leave every row where it was: the panel's shape and input stand.
        if (planChanged || barRow_ != barRowBefore || rowViews_.size() != rowsBefore)
            placeChildren();
        if (began)
            logNewEntries(before, began);
    }
    if (shownOnce_)
        publishPlan(false);
    // The first build measured the task area: fit the row into what it measured.
    if (context_->capture.savedTaskAreaWidth != capture.savedTaskAreaWidth
        || context_->capture.savedTaskbarScreenWidth != capture.savedTaskbarScreenWidth)
        scheduleReplan();
    if (!entriesOnly || drawsDifferently(before, plan_, model_.overflowBackgroundEnabled()))
        update();
}

void TaskbarView::logNewEntries(const TaskbarContentPlan& before, qint64 began) const
{
    // "planned <turn began> <rows built> <title>", for each entry the last plan did not show.
    QSet<QString> shown;
    for (const TaskbarEntry& entry : before.displayEntries)
        shown.insert(entry.id);
    const qint64 built = QDateTime::currentMSecsSinceEpoch();
    for (const TaskbarEntry& entry : plan_.displayEntries)
        if (!shown.contains(entry.id))
            qCDebug(lcTaskbarTiming).noquote() << "planned" << began << built << entry.displayTitle();
}

bool TaskbarView::drawsDifferently(
    const TaskbarContentPlan& a, const TaskbarContentPlan& b, bool backdropShown)
{
    // What paintEvent reads of the plan: the bump's place and, with the overflow background on,
    // the backdrop behind the rows, which is drawn only while there is more than one overflow row
    // and does not follow their tabs. The view lies under every row: drawing it again draws every
    // tab again.
    const auto backdrop = [backdropShown](const TaskbarContentPlan& plan) {
        return std::tuple(backdropShown && plan.overflowRows.size() > 1,
            backdropShown ? plan.upperRowsLeading : 0.0, backdropShown ? plan.stackExtraHeight : 0.0);
    };
    return a.topStyle != b.topStyle || a.rightVariant != b.rightVariant || a.sideLocation != b.sideLocation
        || a.screenWidth != b.screenWidth || backdrop(a) != backdrop(b);
}

bool TaskbarView::showsOtherIcons(const TaskbarContentPlan& a, const TaskbarContentPlan& b)
{
    // A task compares equal without its icon (a refresh publishes nothing for a new bitmap of the
    // same icon), so an application's new icon alone leaves the plan equal.
    const auto iconsOf = [](const TaskbarEntry& entry) {
        QList<qint64> keys;
        if (const auto* item = std::get_if<RunningAppItem>(&entry.content)) {
            keys.append(item->icon.cacheKey());
        } else if (const auto* group = std::get_if<RunningAppGroup>(&entry.content)) {
            keys.append(group->icon.cacheKey());
            for (const RunningAppItem& window : group->windows)
                keys.append(window.icon.cacheKey());
        }
        return keys;
    };
    if (a.displayEntries.size() != b.displayEntries.size())
        return true;
    for (qsizetype i = 0; i < a.displayEntries.size(); ++i)
        if (iconsOf(a.displayEntries[i]) != iconsOf(b.displayEntries[i]))
            return true;
    return false;
}

void TaskbarView::scheduleReplan()
{
    wholeReplanPending_ = true;
    scheduleEntriesReplan();
}

void TaskbarView::scheduleEntriesReplan()
{
    if (replanScheduled_)
        return;
    replanScheduled_ = true;
    replanTimer_ = scheduler_.singleShot(platform::Duration::zero(), [this] { replan(); });
}

void TaskbarView::rebuildRows(bool entriesOnly)
{
    // The overflow rows are kept by place and handed their row of the new plan; the bar row is
    // built again (its items read the settings when they are built). The task widgets are kept
    // by entry id and handed their entry again. A drag started from one of them is still running
    // inside it, so while a task is dragged the rows that go and widgets no row takes only go out
    // of sight and are deleted once the drag is over.
    // Nothing is built before the bar is first shown: the panel sizes and turns the view first,
    // and each of those would build every row again (its pictures among them) for nothing.
    if (!shownOnce_)
        return;
    taskWidgets_->setHolding(draggedTaskID_.has_value());
    taskWidgets_->park();
    // Rows go once every row has taken its widgets: what a row that goes still holds is what no
    // row took, and goes with it (190 closed windows were each moved out first, then deleted).
    const auto retire = [this](QWidget* widget) {
        if (draggedTaskID_) {
            widget->hide();
            retiredRows_.append(widget);
        } else {
            delete widget;
        }
    };
    rowsBuilt_ = true;
    for (qsizetype i = 0; i < plan_.layoutRows.size(); ++i) {
        const OverflowRow& row = plan_.layoutRows[i];
        if (i < rowViews_.size())
            rowViews_[i]->setPlan(plan_, row, entriesOnly);
        else
            rowViews_.append(new OverflowRowView(*context_, plan_, row, column_));
    }
    // A change of the entries alone hands the bar row its new tabs; its other items stay.
    if (!entriesOnly || !barRow_ || !barRow_->takeEntries(plan_)) {
        BarRowView* oldBarRow = std::exchange(barRow_, new BarRowView(*context_, plan_, barRowSlot_));
        barRow_->setObjectName(u"barRow"_s);
        // The arrows keep their run: out of the old row before it goes, into the new one when
        // its task area is laid out.
        if (oldBarRow && centerArrows_->parentWidget() == oldBarRow)
            centerArrows_->setParent(barRowSlot_);
        if (oldBarRow)
            retire(oldBarRow);
    }
    while (rowViews_.size() > plan_.layoutRows.size())
        retire(rowViews_.takeLast());
    taskWidgets_->sweep();
    // Said whenever the shown entries change, so that a debug log tells what the bar shows; the
    // titles are the user's, so never at the default level.
    QStringList titles;
    for (const TaskbarEntry& entry : std::as_const(plan_.displayEntries))
        titles.append(entry.displayTitle());
    if (titles != loggedTitles_) {
        loggedTitles_ = titles;
        qCDebug(lcTaskbar).noquote() << "taskbar entries:" << titles.size() << "shown," << plan_.fitCount
                                     << "in the bar row:" << titles.join(u", "_s);
    }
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
    // The column lies in bar coordinates. Widgets cannot turn, so a turned bar shows it through a
    // graphics view that turns it, input included; set up once the view is shown at its size,
    // so that the first layout capture measures the bar it will be.
    const QSizeF bar = barSize();
    if (shownOnce_ || degrees_ == 0)
        hostColumn();
    column_->setGeometry(QRect(QPoint(0, 0), bar.toSize()));
    if (!turned_)
        column_->setVisible(degrees_ == 0);
    barRowSlot_->setGeometry(mainRowRect().toAlignedRect());
    barRowSlot_->setLayoutDirection(plan_.rightVariant ? Qt::RightToLeft : Qt::LeftToRight);
    if (barRow_)
        barRow_->setGeometry(QRect(0, 0, int(plan_.screenWidth), int(rowHeight)));
    // The overflow rows stack outward from the bar row, overlapping by the card overlap.
    const double overlap = model_.overflowCardOverlapPixels();
    const QRectF main = mainRowRect();
    double edge = plan_.topStyle ? main.bottom() - overlap : main.top() + overlap;
    for (auto* view : std::as_const(rowViews_)) {
        const double h = view->height();
        const double y = plan_.topStyle ? edge : edge - h;
        view->setGeometry(QRect(int(main.x()), int(std::round(y)), int(plan_.screenWidth), int(h)));
        edge = plan_.topStyle ? y + h - overlap : y + overlap;
    }
    // Farther rows behind nearer ones, the bar row in front; above them all while a tab is
    // dragged, so the tab stays visible over the rows. Stacked and shown once in place: a row
    // moved or shown where it was made draws what lies there again. A widget that changes its
    // place in the stack is drawn again with all it holds, so only those out of place move, each
    // right under the one that should be above it: a new row goes to the back alone.
    QList<QWidget*> order(rowViews_.crbegin(), rowViews_.crend());
    order.append(barRowSlot_);
    QList<QWidget*> stacked;
    for (QObject* child : column_->children())
        if (auto* widget = qobject_cast<QWidget*>(child); widget && order.contains(widget))
            stacked.append(widget);
    for (qsizetype i = order.size() - 2; i >= 0 && stacked != order; --i) {
        const qsizetype at = stacked.indexOf(order[i]);
        const qsizetype above = stacked.indexOf(order[i + 1]);
        if (at + 1 == above)
            continue;
        order[i]->stackUnder(order[i + 1]);
        stacked.move(at, at < above ? above - 1 : above);
    }
    for (auto* view : std::as_const(rowViews_))
        view->show();
    if (barRow_)
        barRow_->show();
    // The rows' regions moved with the column, not within it: the panel cuts its shape and input
    // to them again.
    mainRowRegion_->update();
}

void TaskbarView::requestLayoutCapture()
{
    context_->capture.pending = true;
    ++taskbarLayoutCaptureGeneration;
    scheduleReplan();
}

void TaskbarView::setArmedResizeID(std::optional<QString> id)
{
    if (context_->armedResizeID == id)
        return;
    context_->armedResizeID = std::move(id);
    scheduleReplan();
}

void TaskbarView::setDraggedTaskID(std::optional<QString> id)
{
    if (id == draggedTaskID_)
        return;
    draggedTaskID_ = std::move(id);
    context_->drag.draggedTaskID = draggedTaskID_;
    // The rows' own drop places take drops only while a tab is dragged; the rows are built again
    // only for a new plan, so the ones shown now are told.
    const bool dragging = draggedTaskID_.has_value();
    for (OverflowRowView* row : std::as_const(rowViews_))
        row->setAcceptDrops(dragging);
    if (barRow_) {
        for (QWidget* place :
            { static_cast<QWidget*>(barRow_->taskArea()), static_cast<QWidget*>(barRow_->statusArea()) })
            if (place)
                place->setAcceptDrops(dragging);
    }
    if (draggedTaskID_) {
        // Drag start: the refresh stands still while the task list is under the pointer; the
        // refresh cycle stops its timers when it sees the flag.
        if (!model_.taskbarDragInProgress())
            model_.set(state::taskbarDragInProgress, true);
    } else {
        overflowDragReveal = false;
        taskDropCue.reset();
        context_->drag.taskDropCue.reset();
        context_->draggedWindowIDs.clear();
        for (QWidget* widget : std::as_const(retiredRows_)) {
            if (widget)
                widget->deleteLater();
        }
        retiredRows_.clear();
        taskWidgets_->setHolding(false);
        // However the drag ended, the refresh timers start again.
        finishTaskbarDrag(model_, services_.commands);
    }
    scheduleReplan();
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
    arrowHover_.setHover(false);
    overflowDragReveal = false;
    hover_->clearAll();
    if (model_.autoHideOverflow())
        model_.set(state::taskOverflowRowsVisible, false);
    scheduleReplan();
    update();
}

void TaskbarView::observeModel()
{
    auto& notifications = model_.notificationCenter();
    notifications.observe(notification::openTaskbarOverflowFromCorner, this, [this] {
        hover_->setOverflowLatchedOpen(true);
        scheduleReplan();
    });
    notifications.observe(notification::hideTaskbarPopupsRequested, this, [this] { hidePopupsRequested(); });

    model_.onChange(setting::taskbarLocation, this, [this] {
        rebuildPlan();
        rebuildRows();
        placeChildren();
        publishPlan(false);
        update();
    });
    model_.onChange(setting::displayFullWSMenuByQuicklyLaunch, this, [this] {
        if (!model_.displayFullWSMenuByQuicklyLaunch() && owner_)
            owner_->closeWorkspacePopup();
    });
    model_.onChange(setting::mediaSliderDisplay, this, [this] { requestLayoutCapture(); });
    // The clock comes and goes with its switch, and the task area takes or gives its room.
    model_.onChange(setting::showTimeAndDate, this, [this] {
        rebuildRows();
        placeChildren();
        requestLayoutCapture();
    });
    model_.onChange(setting::quicklyLaunchIconSize, this, [this] {
        const int generation = ++quicklyLaunchIconSizeRecalcGeneration;
        // Only the last of a burst of changes asks, 1 s after it.
        iconSizeCapture_ = scheduler_.singleShot(platform::seconds(1.0), [this, generation] {
            if (quicklyLaunchIconSizeRecalcGeneration == generation)
                requestLayoutCapture();
        });
    });
    model_.onChange(setting::autoHideOverflow, this, [this] {
        if (model_.autoHideOverflow() == lastAutoHideOverflow_)
            return;
        lastAutoHideOverflow_ = model_.autoHideOverflow();
        hover_->clearAll();
        model_.set(state::taskOverflowRowsVisible, false);
        if (model_.autoHideOverflow())
            model_.set(state::taskRowsExpanded, true);
        scheduleReplan();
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
    // A turn that changed only the task lists and what the tabs follow by themselves plans for
    // the entries alone; any other of the bar's reads, or a change announced without an id,
    // draws the whole bar again; what the bar does not read plans nothing.
    model_.onChanges(reads_, this, [this](const ModelChanges& changes) {
        // The row count this view published itself, told back a turn later: the plan that
        // published it stands (a batch of closes planned twice).
        static const ModelReads ownRowCount = ModelReads { state::taskOverflowRowCount }.withoutUnnamed();
        if (!changes.touchesBeyond(reads_, ownRowCount)
            && model_.taskOverflowRowCount() == publishedRowCount_)
            return;
        const bool nonDesktop = tracking::isCurrentWorkspaceNonDesktop(model_);
        if (nonDesktop != lastNonDesktop_) {
            lastNonDesktop_ = nonDesktop;
            context_->snapshotBulkControlsAcknowledged = false;
            wholeReplanPending_ = true;
        }
        if (changes.touchesBeyond(reads_, entryReads()))
            wholeReplanPending_ = true;
        scheduleEntriesReplan();
    });
    for (const auto& item : model_.runningApps())
        lastRunningIDs_.push_back(item.id);
}

void TaskbarView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const TaskbarContentPlan before = plan_;
    rebuildPlan();
    if (plan_ != before)
        rebuildRows();
    placeChildren();
    if (shownOnce_)
        publishPlan(false);
    // The panel grows and shrinks in steps as overflow rows come and go: a step that keeps the
    // bar's length keeps its plan, and the resize itself repaints what it uncovered.
    if (event->size().width() == event->oldSize().width() && degrees_ == 0 && plan_ == before)
        scheduleEntriesReplan();
    else
        scheduleReplan();
}

void TaskbarView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!shownOnce_) {
        shownOnce_ = true;
        rebuildPlan();
        rebuildRows();
        placeChildren();
        publishPlan(true);
        scheduleReplan();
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
        paintTaskbarBackgroundLayers(painter, shapeRect, model_,
            appearance::TaskbarPalette::fromContext(appearance::AppearanceScope::of(this)), topLocation,
            topLocation ? nullptr : &shape);
        painter.restore();
    }

    // Behind the overflow rows, from their far edge toward the bar row.
    const QRectF main = mainRowRect();
    const double backdropTop = overflowBackdropTop(plan_.overflowRows, main.top(), main.bottom(),
        plan_.topStyle, model_.overflowCardOverlapPixels(), plan_.stackExtraHeight);
    painter.save();
    painter.translate(main.x(), backdropTop);
    BarSurfaces::paintOverflowBackdrop(painter, model_, plan_.overflowRows, plan_.topStyle, plan_.screenWidth,
        plan_.upperRowsLeading, plan_.stackExtraHeight, 0, context_->settings.useTaskbarGradient);
    painter.restore();
}

bool TaskbarView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ContextMenu || !turned_ || watched != turned_->viewport())
        return QWidget::eventFilter(watched, event);
    auto* menuEvent = static_cast<QContextMenuEvent*>(event);
    const QPoint at = turnedProxy_->mapFromScene(turned_->mapToScene(menuEvent->pos())).toPoint();
    QWidget* target = column_->childAt(at);
    if (!target)
        target = column_;
    QContextMenuEvent forwarded(
        menuEvent->reason(), target->mapFrom(column_, at), menuEvent->globalPos(), menuEvent->modifiers());
    // Ignored menus climb the target's parents, as they would on an unturned bar.
    QApplication::sendEvent(target, &forwarded);
    return true;
}

void TaskbarView::hostColumn()
{
    if (degrees_ == 0) {
        if (turned_) {
            turnedProxy_->setWidget(nullptr);
            column_->setParent(this);
            delete turned_;
            turned_ = nullptr;
            turnedProxy_ = nullptr;
            mainRowRegion_->raise();
        }
        return;
    }
    if (!turned_) {
        auto* scene = new QGraphicsScene(this);
        turned_ = new QGraphicsView(scene, this);
        turned_->setObjectName(u"turnedRows"_s);
        turned_->setFrameShape(QFrame::NoFrame);
        turned_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        turned_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        turned_->setStyleSheet(u"background: transparent"_s);
        turned_->viewport()->setAutoFillBackground(false);
        turned_->setAttribute(Qt::WA_TranslucentBackground);
        column_->setParent(nullptr);
        column_->show();
        turnedProxy_ = scene->addWidget(column_);
        // The scene hands a context menu only to a focused proxy, and a dock panel never takes
        // focus: the view passes it on itself.
        turned_->viewport()->installEventFilter(this);
        turned_->show();
        mainRowRegion_->raise();
    }
    turned_->setGeometry(rect());
    turned_->scene()->setSceneRect(QRectF(rect()));
    turned_->setSceneRect(QRectF(rect()));
    turnedProxy_->setTransform(barTransform());
}

} // namespace deze::taskbar

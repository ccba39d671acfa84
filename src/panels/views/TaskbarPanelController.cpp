/*
 * Builds a taskbar panel for each screen, with its edge and corner trigger panels, and keeps
 * thickness, level and reserved screen edge in step with the model. Model and system changes
 * mostly queue a step that runs after the current event: a rebuild replaces all panels, a
 * thickness check resizes them through layoutTaskbarPanel(). Panels, views and screens are held in
 * lists with the same order, so one index serves all three. Frames are worked out with the origin
 * at the bottom left and turned into window coordinates through referenceHeight_, which
 * rebuildTaskbarPanels() sets first.
 */
#include "panels/views/TaskbarPanelController.h"

#include "appearance/views/AppearanceScope.h"
#include "model/AppModel.h"
#include "panels/RevealPermissionCheck.h"
#include "panels/views/SideTaskbarHost.h"
#include "panels/views/TaskbarPanelPeers.h"
#include "panels/views/TaskbarTrackingView.h"
#include "panels/views/TaskbarTriggerPanel.h"
#include "panels/views/TopTaskbarHost.h"
#include "platform/InputEvents.h"
#include "platform/PanelWindows.h"
#include "platform/Platform.h"
#include "platform/SystemInfo.h"
#include "platform/Workspace.h"
#include "shell/Requests.h"
#include "shell/TaskbarLocation.h"
#include "shell/TaskbarNotifications.h"
#include "shell/TopMenuBar.h"
#include "shell/views/PanelWindow.h"
#include "shell/views/TaskbarInputPanel.h"
#include "taskbar/view/TaskbarViewOwner.h"
#include "taskbar/view/views/TaskbarView.h"

#include <QMetaObject>
#include <QPointer>
#include <QWindow>

#include <cmath>

namespace deze::panels {

using namespace Qt::StringLiterals;

TaskbarPanelController::TaskbarPanelController(AppModel& model, platform::Platform& platform,
    shell::Requests& requests, TaskbarPanelPeers& peers, taskbar::TaskbarView::RowServices rowServices)
    : model_(model),
      modelAlive_(&model),
      platform_(platform),
      requests_(requests),
      peers_(peers),
      rowServices_(std::move(rowServices))
{
    firstStartRevealPending_ = model_.startedWithoutSettings();
    // No auto-hide while a task's width is dragged.
    model_.onChange(state::taskResizeSuspended, this,
        [this] { setConserveCPUResizePaused(model_.taskResizeSuspended()); });
    // The connections name this controller as their context, so Qt drops them when it goes.
    connect(&platform_.screens, &platform::Screens::screensChanged, this,
        [this] { queue(&TaskbarPanelController::rebuildTaskbarPanels); });
    auto& notifications = model_.notificationCenter();
    // The heavy-load refresh drew its progress dots: the reveals waiting on them belong to the
    // hide and show road.
    notifications.observe(notification::heavyLoadDotsDrawn, this,
        [this] { queue(&TaskbarPanelController::finishRevealsAfterDotsDrawn); });
    connect(&platform_.workspace, &platform::Workspace::applicationActivated, this,
        [this](const platform::RunningApplication& application) {
            handleApplicationActivation(application.pid);
        });
    notifications.observe(notification::macOSMenuBarSettingChanged, this,
        [this] { queue(&TaskbarPanelController::rebuildTaskbarPanels); });
    observeModel();
}

TaskbarPanelController::~TaskbarPanelController()
{
    removeStartupMonitor();
    removeRearmMonitor();
    if (!modelAlive_)
        return;
    // The views live inside the panels and go with them, so the list of pointers to them is
    // emptied first.
    views_.clear();
    panels_.clear();
}

// Calling this twice queues two runs. A step that should run once for a burst of changes needs a
// flag of its own, as scheduleThicknessCheck() has.
void TaskbarPanelController::queue(void (TaskbarPanelController::*step)())
{
    // After the current event, like a new main-actor task; nothing once the controller is gone.
    QMetaObject::invokeMethod(
        this, [this, step] { (this->*step)(); }, Qt::QueuedConnection);
}

// Ask this rather than autoHideEnabled() where the behaviour counts: the machine speed can change
// the answer while the setting stays the same, which is why observeModel() also watches
// machineSpeedRevision.
bool TaskbarPanelController::effectiveAutoHide() const
{
    return model_.speedOverriddenBool(u"autoHide", model_.autoHideEnabled());
}

// One current task that is not a desktop is enough, even if another current one is a desktop. An
// empty list gives false.
bool TaskbarPanelController::fullScreenSpaceIsCurrent() const
{
    for (const ManagedWorkspaceTask& task : model_.managedWorkspaceTasks())
        if (task.isCurrent && !task.isDesktopSpace)
            return true;
    return false;
}

void TaskbarPanelController::observeModel()
{
    // 1: a full-screen Space became current or stopped being current; the current value at once.
    lastFullScreen_ = fullScreenSpaceIsCurrent();
    // Queued once without waiting for a change, so the levels are right from the start; after that
    // a task list change counts when it flips the answer.
    queue(&TaskbarPanelController::updateTaskbarPanelLevels);
    model_.onChange(state::managedWorkspaceTasks, this, [this] {
        const bool fullScreen = fullScreenSpaceIsCurrent();
        if (lastFullScreen_ == fullScreen)
            return;
        lastFullScreen_ = fullScreen;
        queue(&TaskbarPanelController::updateTaskbarPanelLevels);
    });
    // 2: the refresh rate reaches the auto-hide tick, which the hide road runs.
    // 3: a new location rebuilds everything.
    lastLocation_ = model_.taskbarLocation();
    model_.onChange(setting::taskbarLocation, this, [this] {
        if (model_.taskbarLocation() == lastLocation_)
            return;
        lastLocation_ = model_.taskbarLocation();
        queue(&TaskbarPanelController::rebuildTaskbarPanels);
    });
    // 4 and 5: the auto-hide switch, also when only the machine speed changed it.
    lastAutoHide_ = model_.autoHideEnabled();
    model_.onChange(setting::autoHideEnabled, this, [this] {
        if (model_.autoHideEnabled() == lastAutoHide_)
            return;
        lastAutoHide_ = model_.autoHideEnabled();
        // effectiveAutoHide() is read when the queued call runs, not when it is queued, so several
        // quick changes all end on the latest value.
        QMetaObject::invokeMethod(
            this, [this] { applyAutoHideMode(effectiveAutoHide()); }, Qt::QueuedConnection);
    });
    model_.onChange(state::machineSpeedRevision, this, [this] {
        QMetaObject::invokeMethod(
            this, [this] { applyAutoHideMode(effectiveAutoHide()); }, Qt::QueuedConnection);
    });
    // 6: display sleep pauses the taskbar's timers when the expert setting says so.
    const auto sleepPair
        = [this] { return std::pair(model_.systemIsInactive(), model_.expertPauseWhenDisplaySleeps()); };
    // The pause needs both halves of the pair. With the system inactive and the setting off
    // nothing pauses; switching the setting on then makes the pair (true, true) and the pause
    // begins, with no new sleep event needed.
    const auto onSleep = [this, sleepPair] {
        const auto pair = sleepPair();
        if (lastSleep_ == pair)
            return;
        lastSleep_ = pair;
        QMetaObject::invokeMethod(
            this, [this, pair] { applyDisplaySleepPause(pair.first && pair.second); }, Qt::QueuedConnection);
    };
    onSleep();
    model_.onChange(state::systemIsInactive, this, onSleep);
    model_.onChange(setting::expertPauseWhenDisplaySleeps, this, onSleep);
    // 7: the conserve-CPU hide follows the hidden state and its settings, synchronously.
    model_.onChange(state::taskbarIsHidden, this, [this] { updateConserveCPUHideTimer(); });
    model_.onChange(setting::autoHideEnabled, this, [this] { updateConserveCPUHideTimer(); });
    model_.onChange(setting::expertConserveCPUHideEnabled, this, [this] { updateConserveCPUHideTimer(); });
    model_.onChange(setting::expertConserveCPUHideMinutes, this, [this] { updateConserveCPUHideTimer(); });
    updateConserveCPUHideTimer();
    // 9: the thickness follows the overflow rows the views laid out and how they show.
    const auto refit = [this] { scheduleThicknessCheck(); };
    // Several of these values can change together; the flag in scheduleThicknessCheck() merges
    // them into one check.
    model_.onChange(state::taskOverflowRowCount, this, refit);
    model_.onChange(state::taskRowsExpanded, this, refit);
    model_.onChange(setting::tuckAwayOverflowPixels, this, refit);
    model_.onChange(setting::overflowCardOverlapPixels, this, refit);
    model_.onChange(setting::autoHideOverflow, this, refit);
    // 10: the Settings image's "Hold Open" shows a hidden taskbar at once (no tick runs while it
    // is hidden); once it ends the auto-hide delay counts again from then.
    model_.onChange(state::settingsImageHoldOpen, this, [this] {
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (model_.settingsImageHoldOpen())
                    autoHideTick();
                else if (effectiveAutoHide() && !panelsAreFullyHidden_)
                    restartAutoHideDelayTimer();
            },
            Qt::QueuedConnection);
    });
    // 8: an open group list keeps the taskbar up.
    lastGroupListsOpen_ = !model_.openGroupedLists().isEmpty();
    model_.onChange(state::openGroupedLists, this, [this] {
        const bool open = !model_.openGroupedLists().isEmpty();
        // What counts is the step between none open and some open: going from one open list to two
        // leaves the timer as it is.
        if (open == lastGroupListsOpen_)
            return;
        lastGroupListsOpen_ = open;
        QMetaObject::invokeMethod(
            this,
            [this, open] {
                if (open)
                    autoHideDelayTimer_.cancel();
                else if (effectiveAutoHide())
                    restartAutoHideDelayTimer();
            },
            Qt::QueuedConnection);
    });
}

// Geometry -------------------------------------------------------------------------------------

namespace {
// The right side is asked for first, so the general side test below can answer Left for what
// remains. A location that is neither a side nor the top counts as the bottom.
platform::ScreenEdge edgeOf(QStringView location)
{
    if (location == shell::location::rightSide)
        return platform::ScreenEdge::Right;
    if (shell::isSideTaskbarLocation(location))
        return platform::ScreenEdge::Left;
    if (shell::isTopTaskbarLocation(location))
        return platform::ScreenEdge::Top;
    return platform::ScreenEdge::Bottom;
}
} // namespace

// Reserves the panel's edge so other windows keep clear of it, or withdraws the reservation by
// passing no edge when the panel is not visible, fully hidden or auto-hiding. It must therefore
// run again after any of these changes. Without a native window there is nothing to reserve for.
void TaskbarPanelController::reserveScreenEdge(shell::TaskbarInputPanel& panel, const QRect& frame)
{
    QWindow* handle = panel.windowHandle();
    if (!handle)
        return;
    const bool reserves = panel.isVisible() && !panelsAreFullyHidden_ && !effectiveAutoHide();
    platform_.panelWindows.reserveScreenEdge(*handle,
        reserves ? std::optional(edgeOf(model_.taskbarLocation())) : std::nullopt, reservedFrame(frame));
}

QList<QRect> TaskbarPanelController::barFrames() const
{
    QList<QRect> frames;
    for (const auto& panel : panels_)
        frames.append(reservedFrame(panel->geometry()));
    return frames;
}

// Cuts a panel frame down to the strip that windows must keep clear of, held against the bar's own
// screen edge. A frame already as thin as that comes back unchanged, so the result is never
// thicker than the panel. The geometry is computed here because overflowGeometry() is not const
// and cannot be called from this method.
QRect TaskbarPanelController::reservedFrame(const QRect& frame) const
{
    const QString& loc = model_.taskbarLocation();
    if (loc == shell::location::leftAlt)
        return frame;
    // Rows that open on hover cover windows only while open, as a pop-up does; rows always shown
    // are part of the bar.
    const OverflowGeometry geometry
        = computeOverflowGeometry(model_.taskOverflowRowCount(), model_.tuckAwayOverflowPixels(),
            model_.overflowCardOverlapPixels(), model_.autoHideOverflow(), model_.taskRowsExpanded());
    const double rows = model_.autoHideOverflow() ? geometry.collapsedHeight : geometry.normalHeight;
    const double buffer = showsTopBuffer() ? geometry::topBuffer : 0.0;
    const int kept = static_cast<int>(std::lround(rows + buffer));
    // QRect::right() is the last column inside, hence the + 1. A frame at x 1820, 100 wide, has
    // right() 1919; with 40 kept it becomes x 1880, 40 wide, still ending at 1919. The bottom bar
    // below uses the same sum on its height.
    if (loc == shell::location::rightSide)
        return frame.width() <= kept ? frame
                                     : QRect(frame.right() + 1 - kept, frame.y(), kept, frame.height());
    if (loc == shell::location::leftSide)
        return frame.width() <= kept ? frame : QRect(frame.x(), frame.y(), kept, frame.height());
    if (frame.height() <= kept)
        return frame;
    if (shell::isTopTaskbarLocation(loc))
        return QRect(frame.x(), frame.y(), frame.width(), kept);
    return QRect(frame.x(), frame.bottom() + 1 - kept, frame.width(), kept);
}

void TaskbarPanelController::reserveScreenEdges()
{
    for (auto& panel : panels_)
        reserveScreenEdge(*panel, panel->geometry());
}

// toAlignedRect() rounds outward, so no part of a fractional frame is cut off: a span from 10.4 to
// 30.6 becomes 10 to 31, which is 21 pixels wide.
QRect TaskbarPanelController::toWindowRect(const QRectF& bottomLeftRect) const
{
    return platform::fromBottomLeft(bottomLeftRect, referenceHeight_).toAlignedRect();
}

QRectF TaskbarPanelController::toBottomLeftRect(const QRect& windowRect) const
{
    return platform::toBottomLeft(QRectF(windowRect), referenceHeight_);
}

// Flips both frames with the same referenceHeight_ that toWindowRect() uses to flip back. The
// height must come from the current screen list, or panels would land shifted up or down.
ScreenFrames TaskbarPanelController::framesOf(const platform::ScreenInfo& screen) const
{
    return { platform::toBottomLeft(screen.frame, referenceHeight_),
        platform::toBottomLeft(screen.visibleFrame, referenceHeight_) };
}

bool TaskbarPanelController::menuBarHidden() const
{
    // This desktop has no system menu bar preference; "Manual" still decides.
    return shell::topMenuBarIsHidden(model_, std::nullopt);
}

autohide::TopEdge TaskbarPanelController::topEdge() const
{
    return platform_.systemInfo.hasFeature(platform::DesktopFeature::MenuBar) ? autohide::TopEdge::MenuBar
                                                                              : autohide::TopEdge::Free;
}

bool TaskbarPanelController::isSideTaskbarLocation() const
{
    return shell::isSideTaskbarLocation(model_.taskbarLocation());
}

bool TaskbarPanelController::isTopTaskbarLocation() const
{
    return shell::isTopTaskbarLocation(model_.taskbarLocation());
}

bool TaskbarPanelController::showsTopBuffer() const
{
    // The namespace is spelled out because this member hides the free function of the same name;
    // taskbarPanelFrame() and taskbarPanelLevel() do the same.
    return panels::showsTopBuffer(model_.taskbarLocation(), menuBarHidden());
}

// `thickness` is the whole thickness of the panel: layoutTaskbarPanel() and fitPanelThickness()
// add the top buffer before they call this.
QRectF TaskbarPanelController::taskbarPanelFrame(double thickness, const platform::ScreenInfo& screen) const
{
    return panels::taskbarPanelFrame(model_.taskbarLocation(), thickness, framesOf(screen), showsTopBuffer());
}

OverflowGeometry TaskbarPanelController::overflowGeometry()
{
    return geometryCache_.get(model_.taskOverflowRowCount(), model_.tuckAwayOverflowPixels(),
        model_.overflowCardOverlapPixels(), model_.autoHideOverflow(), model_.taskRowsExpanded());
}

int TaskbarPanelController::taskbarPanelLevel() const
{
    return panels::taskbarPanelLevel(model_.taskbarLocation(), fullScreenSpaceIsCurrent());
}

void TaskbarPanelController::applyTaskbarShadow(shell::TaskbarInputPanel& panel) const
{
    const bool glass = model_.speedOverriddenBool(u"glass", model_.glassEffectEnabled());
    const bool noSeparator = model_.noOverflowSeparatorLine();
    panel.setHasShadow(!glass && !noSeparator);
}

// Brings one panel to the frame for `thickness`, given without the top buffer, which is added
// here. Without animation the frame is set at once; otherwise a Move stored in moves_ steps it
// there, at most one for each panel. It may be called again during a move: the same target is left
// to finish, a new one starts from what shows at that moment.
void TaskbarPanelController::layoutTaskbarPanel(
    shell::TaskbarInputPanel& panel, double thickness, const platform::ScreenInfo& screen)
{
    applyTaskbarShadow(panel);
    const double buffer = showsTopBuffer() ? geometry::topBuffer : 0.0;
    const QRect target = toWindowRect(taskbarPanelFrame(thickness + buffer, screen));
    if (panel.visibleFrame() != target)
        peers_.cancelMagnifiedRocks();
    // The reservation takes the final frame at once, so other windows are asked to make room one
    // time and not for each step of the move.
    reserveScreenEdge(panel, target);
    // The refresh rate and duration settings merely switch the animation on or off here; the move
    // itself takes 0.1 s whatever their values.
    const bool animate = model_.appRefreshRate() > 0 && model_.animationDurationMS() > 0
        && model_.speedOverriddenString(u"animation", model_.animationStyle()) != "Instant Hide"_L1;
    // A move taken over ends once the next has begun: the pointer's reading serves both.
    std::shared_ptr<Move> takenOver;
    if (const auto running = moves_.constFind(&panel); running != moves_.cend()) {
        // Already on its way there: starting again would replay the first steps of the same move
        // and draw the whole window once more for each.
        if (animate && (*running)->target == target)
            return;
        // One move at a time: a second one beside it would pull the frame back and forth.
        takenOver = *running;
        moves_.erase(running);
    }
    // From where the panel shows now: a move taken over may have left it part revealed.
    const QRect start = panel.visibleFrame();
    // The panel already shows the target inside a larger window kept from a shrink. The pending
    // settle will resize that window; going on would resize it now and lose what keeping it saves.
    if (animate && start == target && settles_.contains(&panel))
        return;
    // Nothing to animate: the window takes the target frame and shows all of itself, and a settle
    // still waiting is dropped as there is nothing left for it to do.
    if (!animate || start == target) {
        settles_.erase(&panel);
        panel.setGeometry(target);
        panel.setRevealed(std::nullopt);
        return;
    }
    settles_.erase(&panel);
    // No return may come between this call and the Move made below, whose destructor makes the
    // matching endMove() call.
    panel.beginMove();
    // A top bar grows and shrinks at its lower edge only, its rows placed from the top: the window
    // takes the larger frame for the whole move and shows a growing or shrinking part of it. Each
    // new window size is a new window image drawn whole; a new part draws only what comes into
    // sight.
    const bool reveals
        = isTopTaskbarLocation() && start.topLeft() == target.topLeft() && start.width() == target.width();
    if (reveals) {
        // The union is the larger of the two frames, as they share their top left corner and
        // width: 40 to 100 high and 100 to 40 high both give a window of 100.
        QRect frame = start.united(target);
        // A window kept from a shrink serves the move while it holds the whole of it.
        const QRect kept = panel.geometry();
        // After a shrink from 100 to 40 the window may still be 100 high. Growing to 70 then has a
        // union of 70, which that window covers, so it is used as it is and not resized.
        if (kept.topLeft() == frame.topLeft() && kept.width() == frame.width()
            && kept.height() > frame.height())
            frame = kept;
        if (panel.geometry() != frame)
            panel.setGeometry(frame);
        // The revealed part is given in the window's own coordinates, hence the shift by the
        // window's top left corner.
        panel.setRevealed(start.translated(-frame.topLeft()));
    } else {
        // The window takes the frame that shows before the whole of it does.
        if (panel.geometry() != start)
            panel.setGeometry(start);
        panel.setRevealed(std::nullopt);
    }
    // 0.1 s, ease-out, one step per frame of the refresh rate.
    const auto began = platform_.clock.monotonicNow();
    // The panel can be destroyed while the move runs, so each step looks at this pointer first.
    QPointer<shell::TaskbarInputPanel> guard(&panel);
    auto move = std::make_shared<Move>();
    move->target = target;
    move->panel = &panel;
    // The Move owns the timer and the timer owns the callback. A strong pointer in the callback
    // would close a circle and keep the move alive after it leaves moves_.
    std::weak_ptr<Move> self = move;
    move->frames = platform_.scheduler.repeating(
        platform::seconds(1.0 / 60.0), [this, guard, start, target, began, self, reveals] {
            shell::TaskbarInputPanel* p = guard.data();
            // Holding the move for the length of the step matters at the last one, when
            // moves_.remove() gives up the map's hold on it while this callback is still running.
            const std::shared_ptr<Move> running = self.lock();
            if (!p || !running)
                return;
            // Progress comes from the clock and not from counting steps, so a late step jumps
            // ahead and the move still ends on time. The cap at 1 makes the last step land exactly
            // on the target.
            const double t = std::min(platform::toSeconds(platform_.clock.monotonicNow() - began) / 0.1, 1.0);
            // Halfway in time, at 0.05 s, t is 0.5 and e is 0.75, so a height going from 40 to 100
            // is already 85.
            const double e = 1.0 - (1.0 - t) * (1.0 - t);
            const auto mix = [e](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * e)); };
            const QRect step(QPoint(mix(start.x(), target.x()), mix(start.y(), target.y())),
                QSize(mix(start.width(), target.width()), mix(start.height(), target.height())));
            if (reveals && t < 1.0) {
                p->setRevealed(step.translated(-p->pos()));
            } else if (reveals && p->geometry() != target) {
                // The last step of a top bar whose window is larger than the target: the target
                // alone is shown, and the window keeps its size for now.
                p->setRevealed(target.translated(-p->pos()));
                keepShrunkWindow(*p);
            } else {
                // None for a step that stays put.
                if (step != p->geometry())
                    p->setGeometry(step);
                // The window itself has the right frame here, so the limit on what shows is
                // lifted. A top bar that grew into a window of exactly the target size ends here
                // too.
                p->setRevealed(std::nullopt);
            }
            if (t >= 1.0)
                moves_.remove(p);
        });
    // From here the map keeps the new move going. A move taken over ends when this method returns,
    // so its endMove() follows the new beginMove().
    moves_.insert(&panel, std::move(move));
}

// Ending the move in the destructor covers all its ways out: the last step, a newer move taking
// its place, and moves_ being cleared.
TaskbarPanelController::Move::~Move()
{
    if (panel)
        panel->endMove();
}

// Leaves the larger window in place for a second after a shrink, so a bar that soon grows again
// can reuse it. Another shrink within that time replaces the timer and the second starts over.
void TaskbarPanelController::keepShrunkWindow(shell::TaskbarInputPanel& panel)
{
    QPointer<shell::TaskbarInputPanel> guard(&panel);
    settles_.insert_or_assign(&panel, platform_.scheduler.singleShot(platform::seconds(1.0), [this, guard] {
        if (shell::TaskbarInputPanel* p = guard.data())
            settleWindow(*p);
    }));
}

void TaskbarPanelController::settleWindow(shell::TaskbarInputPanel& panel)
{
    settles_.erase(&panel);
    // A running move sets the frame itself; resizing the window under it would disturb its steps.
    if (moves_.contains(&panel))
        return;
    // What shows is read before the resize, and the limit is lifted after it. Lifting it first
    // would let the whole larger window show for a moment.
    const QRect shows = panel.visibleFrame();
    if (panel.geometry() != shows)
        panel.setGeometry(shows);
    panel.setRevealed(std::nullopt);
}

void TaskbarPanelController::scheduleThicknessCheck()
{
    if (thicknessCheckQueued_)
        return;
    thicknessCheckQueued_ = true;
    queue(&TaskbarPanelController::fitPanelThickness);
}

void TaskbarPanelController::fitPanelThickness()
{
    // Cleared before the work, so a change that the relayout itself brings about can queue another
    // check.
    thicknessCheckQueued_ = false;
    if (!modelAlive_)
        return;
    const OverflowGeometry geometry = overflowGeometry();
    const QString& loc = model_.taskbarLocation();
    const bool side = shell::isSideTaskbarLocation(loc);
    const double buffer = showsTopBuffer() ? geometry::topBuffer : 0.0;
    // Both lengths are tested because a panel is paired with its screen by index alone.
    for (std::size_t i = 0; i < panels_.size() && i < std::size_t(screens_.size()); ++i) {
        shell::TaskbarInputPanel& panel = *panels_[i];
        // What the relayout makes of it: a screen too small for every row ends the panel.
        const QRectF frame = taskbarPanelFrame(geometry.normalHeight + buffer, screens_[qsizetype(i)]);
        const double expected = side ? frame.width() : frame.height();
        // The visible frame is compared, not the window's: during a move or after a shrink the
        // window can be larger than the bar that shows.
        const QRect shows = panel.visibleFrame();
        const double thickness = side ? shows.width() : shows.height();
        // The expected size can be fractional while windows have whole pixels: 47.6 expected
        // against 48 shown differs by 0.4 and is left alone.
        if (std::abs(thickness - expected) > 0.5)
            layoutTaskbarPanel(panel, geometry.normalHeight, screens_[qsizetype(i)]);
    }
}

// Building -------------------------------------------------------------------------------------

void TaskbarPanelController::showPanel(QWidget& window, bool dock)
{
    shell::showHelpTagsUnfocused(window);
    // Asking for the id makes Qt create the native window now. Without it windowHandle() could be
    // null, and the window would be shown before it was marked as a panel.
    window.winId();
    if (QWindow* handle = window.windowHandle()) {
        platform_.panelWindows.markAsPanel(*handle, platform::PanelKind::Dock);
        if (dock)
            platform_.panelWindows.setPanelPlacement(*handle, true, true);
    }
    window.show();
}

std::unique_ptr<shell::TaskbarInputPanel> TaskbarPanelController::makeTaskbarPanel(
    const platform::ScreenInfo& screen)
{
    const QString& loc = model_.taskbarLocation();
    // A first size to build with. The thickness check queued at the end of rebuildTaskbarPanels()
    // fits the panel to the rows its view turns out to need.
    const double thickness = initialPanelThickness(loc, menuBarHidden());
    auto panel = std::make_unique<shell::TaskbarInputPanel>(shell::TaskbarInputPanel::Services {
        platform_.scheduler, platform_.inputEvents, platform_.panelWindows, model_.notificationCenter() });
    panel->setObjectName(u"taskbarPanel"_s);
    // Before the content: its views read the panel's context while they are built.
    appearance::AppearanceScope::install(*panel, model_);
    panel->setGeometry(toWindowRect(taskbarPanelFrame(thickness, screen)));
    QPointer<TaskbarPanelController> self(this);
    panel->onBlankClick() = [self] {
        if (TaskbarPanelController* controller = self.data())
            controller->handleBlankTaskbarClick();
    };
    panel->setLevel(taskbarPanelLevel());
    applyTaskbarShadow(*panel);
    panel->setIgnoresMouseEvents(false);
    installContent(*panel, screen);
    // A new panel counts as just visited by the pointer, so it does not start out without a time
    // in lastPointerInside_.
    lastPointerInside_[panel.get()] = platform_.clock.monotonicNow();
    showPanel(*panel, true);
    // Side panels go behind the program's other panels; the rest in front.
    if (shell::isSideTaskbarLocation(loc))
        panel->lower();
    else
        panel->raise();
    panel->refreshMouseHandling();
    return panel;
}

// What a panel's view asks: the Start Menu beside its start button (by a click or a rest), the
// taskbar hidden, the workspace list closed. A child of the panel.
class TaskbarPanelController::ViewOwner final : public QObject, public taskbar::TaskbarViewOwner {
public:
    ViewOwner(TaskbarPanelController& controller, shell::TaskbarInputPanel& panel)
        : QObject(&panel), controller_(&controller), panel_(&panel)
    { }

    void startButtonClicked(QRect frame) override
    {
        if (TaskbarPanelController* c = controller_.data())
            c->startButtonAnchor(
                panel_.data(), frame, [c](QRect anchor) { c->requests_.toggleStartMenu(anchor); });
    }
    void startButtonRested(QRect frame) override
    {
        if (TaskbarPanelController* c = controller_.data())
            c->startButtonAnchor(
                panel_.data(), frame, [c](QRect anchor) { c->peers_.showStartMenuOnHover(anchor); });
    }
    void hideTaskbar() override
    {
        if (TaskbarPanelController* c = controller_.data())
            c->hideTaskbarPanels();
    }
    void closeWorkspacePopup() override
    {
        if (TaskbarPanelController* c = controller_.data())
            c->peers_.closeWorkspacePopup();
    }

private:
    // The owner lives as long as its panel, which says nothing about the controller, so both are
    // held in pointers that turn null and are looked at when a call comes in.
    QPointer<TaskbarPanelController> controller_;
    QPointer<shell::TaskbarInputPanel> panel_;
};

// Fills the panel from the inside out: the taskbar view, then a host that suits the location, then
// the tracking view that reports the pointer. The panel is handed the outermost one. The callbacks
// hold guarded pointers and do nothing once the controller is gone.
void TaskbarPanelController::installContent(shell::TaskbarInputPanel& panel, const platform::ScreenInfo&)
{
    const QString& loc = model_.taskbarLocation();
    QPointer<TaskbarPanelController> self(this);
    QPointer<shell::TaskbarInputPanel> panelRef(&panel);
    const auto hide = [self] {
        if (TaskbarPanelController* controller = self.data())
            controller->hideTaskbarPanels();
    };
    // Made before the view, it goes before it with the panel; the view only asks it while both live.
    auto* owner = new ViewOwner(*this, panel);
    // Inside the panel from the start, so the views it builds see the panel's appearance.
    auto* view = new taskbar::TaskbarView(model_, platform_, requests_, owner, rowServices_, &panel);
    // Panels are made in screen order and each adds one view here, so taskbarView(i) belongs to
    // panel i.
    views_.push_back(view);

    // The right, left and top locations wrap the view in a host of their own; at any other
    // location the view goes straight into the tracking view.
    QWidget* content = view;
    if (loc == shell::location::rightSide)
        content = new SideTaskbarHost(view, -90);
    else if (loc == shell::location::leftSide)
        content = new SideTaskbarHost(view, 90);
    else if (shell::isTopTaskbarLocation(loc))
        content = new TopTaskbarHost(model_, platform_.scheduler, showsTopBuffer(), hide, view,
            platform_.systemInfo.hasFeature(platform::DesktopFeature::AppleMenu));

    auto* tracking = new TaskbarTrackingView(
        content,
        [self, panelRef] {
            if (TaskbarPanelController* controller = self.data())
                controller->pointerEnteredPanel(panelRef.data());
        },
        [self, panelRef] {
            if (TaskbarPanelController* controller = self.data())
                controller->pointerExitedPanel(panelRef.data());
        });
    panel.setContent(tracking);
}

std::unique_ptr<TaskbarTriggerPanel> TaskbarPanelController::makeEdgeTriggerPanel(
    const platform::ScreenInfo& screen)
{
    QPointer<TaskbarPanelController> self(this);
    auto panel = std::make_unique<TaskbarTriggerPanel>(
        level::edgeStrip,
        [self] {
            if (TaskbarPanelController* controller = self.data())
                controller->edgeTriggerEntered();
        },
        [self] {
            if (TaskbarPanelController* controller = self.data())
                controller->edgeTriggerExited();
        });
    panel->setObjectName(u"edgeTriggerPanel"_s);
    // Placed from the screen's full frame and not its visible one, so that space set aside by
    // other bars does not push the strip away from the real edge.
    panel->setGeometry(toWindowRect(edgeTriggerFrame(model_.taskbarLocation(), framesOf(screen).frame)));
    return panel;
}

// `left` picks the object name and tells the controller which corner was entered; leaving a corner
// does nothing. The callback has its own copy of the screen, so it stays valid when screens_ is
// replaced.
std::unique_ptr<TaskbarTriggerPanel> TaskbarPanelController::makeCornerPanel(
    const QRectF& frame, const platform::ScreenInfo& screen, bool left)
{
    QPointer<TaskbarPanelController> self(this);
    auto panel = std::make_unique<TaskbarTriggerPanel>(
        level::cornerSquare,
        [self, screen, left] {
            if (TaskbarPanelController* controller = self.data())
                controller->cornerTriggerEntered(screen, left);
        },
        [] {});
    panel->setObjectName(left ? u"topLeftCornerPanel"_s : u"topRightCornerPanel"_s);
    panel->setGeometry(toWindowRect(frame));
    return panel;
}

std::vector<std::unique_ptr<TaskbarTriggerPanel>> TaskbarPanelController::makeTopCornerTriggerPanels(
    const platform::ScreenInfo& screen)
{
    const QRectF f = framesOf(screen).frame;
    std::vector<std::unique_ptr<TaskbarTriggerPanel>> pair;
    pair.push_back(makeCornerPanel(topLeftCornerFrame(f), screen, true));
    pair.push_back(makeCornerPanel(topRightCornerFrame(f), screen, false));
    return pair;
}

// Drops all panels with everything remembered about them and builds new ones for the screens there
// are now. It may be called at any time, also during a hide, a fade or a move. With no screens the
// lists simply stay empty.
void TaskbarPanelController::rebuildTaskbarPanels()
{
    ++rebuildCount_;
    resetTopEdgeRehide();
    // The timers stop first, as they were started for the old panels and would otherwise act on
    // the new ones.
    autoHideDelayTimer_.cancel();
    fadeTimer_.cancel();
    topEdgeShowWorkItem_.cancel();
    revealingPanels_.clear();
    views_.clear();
    panels_.clear();
    panelScreens_.clear();
    alpha_.clear();
    drawnAlpha_.clear();
    edgeTriggerPanels_.clear();
    topCornerTriggerPanels_.clear();
    // This map, moves_ and settles_ are keyed by panel address. An entry left behind could be
    // taken for a new panel that happens to get the same address.
    lastPointerInside_.clear();
    moves_.clear();
    settles_.clear();
    hiddenEdgeTriggersActive_ = false;

    screens_ = platform_.screens.screens();
    // Has to be set before the first panel is made: toWindowRect() and framesOf() both measure
    // from it.
    referenceHeight_ = platform::bottomLeftReferenceHeight(screens_);
    for (const platform::ScreenInfo& screen : screens_) {
        panels_.push_back(makeTaskbarPanel(screen));
        panelScreens_.push_back(screen);
    }
    for (const platform::ScreenInfo& screen : screens_)
        edgeTriggerPanels_.push_back(makeEdgeTriggerPanel(screen));
    const QString& loc = model_.taskbarLocation();
    // These top locations get a square in both upper corners of a screen, leftAlt one in the upper
    // left. With two screens that makes four squares or two.
    if (loc == shell::location::topL || loc == shell::location::topOnTop) {
        for (const platform::ScreenInfo& screen : screens_)
            for (auto& corner : makeTopCornerTriggerPanels(screen))
                topCornerTriggerPanels_.push_back(std::move(corner));
    } else if (loc == shell::location::leftAlt) {
        for (const platform::ScreenInfo& screen : screens_)
            topCornerTriggerPanels_.push_back(
                makeCornerPanel(topLeftCornerFrame(framesOf(screen).frame), screen, true));
    }
    // The new panels are on show, so what was noted about an earlier hide no longer holds.
    panelsAreFullyHidden_ = false;
    popupsDismissedForCurrentHide_ = false;
    mouseMonitorsAreSuspended_ = false;
    reportedHidden_ = model_.taskbarIsHidden();
    // The model may still say hidden from before the rebuild, which the panels just shown
    // contradict.
    if (model_.taskbarIsHidden())
        noteTaskbarHidden(false);
    if (effectiveAutoHide())
        restartAutoHideDelayTimer();
    // Comes after panelsAreFullyHidden_ is reset, since reserveScreenEdge() reads it: with the old
    // value a rebuild during a hide would reserve nothing.
    reserveScreenEdges();
    // The new views published their rows while being built; the count may not have changed.
    scheduleThicknessCheck();
}

void TaskbarPanelController::updateTaskbarPanelLevels()
{
    const int levelNow = taskbarPanelLevel();
    for (auto& panel : panels_) {
        // A panel already at this level is skipped, so it is not raised over its neighbours for no
        // reason.
        if (panel->level() == levelNow)
            continue;
        panel->setLevel(levelNow);
        if (panel->isVisible())
            panel->raise();
    }
}

taskbar::TaskbarView* TaskbarPanelController::taskbarView(std::size_t index) const
{
    return index < views_.size() ? views_[index] : nullptr;
}

// Gives nothing for a panel without an entry, such as one that a rebuild has since replaced. The
// pointer serves as a key here and is not followed.
std::optional<platform::MonotonicTime> TaskbarPanelController::lastPointerInside(
    const shell::TaskbarInputPanel* panel) const
{
    auto it = lastPointerInside_.constFind(panel);
    if (it == lastPointerInside_.cend())
        return std::nullopt;
    return *it;
}

} // namespace deze::panels

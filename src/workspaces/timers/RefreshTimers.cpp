/*
 * Runs the repeating timers that scan windows, publish the taskbar and resolve titles, and turns
 * their ticks into calls on the trigger. Ticks check the model first and return without work while
 * the taskbar's state, a drag or inactivity forbids it. `setTaskbarHidden` changes between two
 * sets of timers: hiding stops the main ones and may start the background one, showing leads back
 * to the main ones. The refresh timer can also rest while nothing changes, until
 * `wakeRefreshTimer`.
 */
#include "workspaces/timers/RefreshTimers.h"

#include "model/AppModel.h"
#include "tracking/TrackingLog.h"
#include "tracking/spaces/CurrentWorkspace.h"
#include "workspaces/timers/RefreshTrigger.h"
#include "workspaces/timers/TaskbarHooks.h"

#include <QDateTime>

#include <algorithm>

namespace deze::workspaces {

using platform::seconds;

namespace {
// As long as the background answers wait to be batched.
constexpr double markedRefreshDelaySeconds = 0.05;
} // namespace

RefreshTimers::RefreshTimers(AppModel& model, platform::Scheduler& scheduler, const platform::Clock& clock,
    RefreshTrigger& trigger, TaskbarHooks* taskbar)
    : model_(model),
      clock_(clock),
      trigger_(trigger),
      taskbar_(taskbar),
      deferred_(scheduler),
      windowScan_(scheduler),
      refresh_(scheduler),
      background_(scheduler),
      titleResolve_(scheduler)
{ }

void RefreshTimers::rescheduleRefreshTimers()
{
    // Both timers stop before the checks, so while the taskbar is hidden, dragged or its resizing
    // is suspended they stay off until this is called again.
    refresh_.stop();
    windowScan_.stop();
    if (model_.taskbarIsHidden() || model_.taskResizeSuspended() || model_.taskbarDragInProgress())
        return;
    restartWindowScanTimer(model_.staggerWindowAndTaskbarRefreshes());
    if (model_.staggerWindowAndTaskbarRefreshes()) {
        const double v = model_.speedOverriddenDouble(u"taskbarRefresh", model_.taskbarRefreshSeconds());
        // The first refresh tick falls half an interval after the timers start, between two window
        // scans of the same interval: a setting of 1 s gives 0.5 s, 3 s is capped at 2 and gives 1
        // s, and anything under 0.5 s gives 0.25 s, half the shortest interval.
        restartRefreshTimer(v >= 0.5 ? std::min(v, 2.0) * 0.5 : 0.25);
    } else {
        restartRefreshTimer(std::nullopt);
    }
}

void RefreshTimers::restartWindowScanTimer(bool fireNow)
{
    // Kept within 0.5 to 3 s: a setting of 0.1 scans every 0.5 s, one of 5 every 3 s. The
    // tolerance is a tenth of the result.
    const double interval = std::min(
        std::max(model_.speedOverriddenDouble(u"windowScan", model_.windowCheckScanSeconds()), 0.5), 3.0);
    windowScan_.start(
        seconds(interval), seconds(interval * 0.1), std::nullopt, [this] { windowScanTimerTick(); });
    if (fireNow)
        windowScan_.fire();
}

void RefreshTimers::restartRefreshTimer(std::optional<double> firstFireDelay)
{
    // These limits, 0.5 and 2 s, must agree with those in `rescheduleRefreshTimers`, or its first
    // delay is no longer half an interval.
    const double interval = std::min(
        std::max(model_.speedOverriddenDouble(u"taskbarRefresh", model_.taskbarRefreshSeconds()), 0.5), 2.0);
    std::optional<platform::Duration> first;
    if (firstFireDelay)
        first = seconds(*firstFireDelay);
    refresh_.start(seconds(interval), seconds(interval * 0.1), first, [this] { refreshTimerTick(); });
}

void RefreshTimers::restartBackgroundTaskbarRefreshTimer()
{
    background_.stop();
    const double wanted = model_.backgroundTaskbarRefreshSeconds();
    // Zero or a negative setting turns the background refresh off, and the negated test does the
    // same for NaN. A small positive value such as 0.2 is raised to 1 s.
    if (!(wanted > 0))
        return;
    const double interval = std::max(wanted, 1.0);
    background_.start(
        seconds(interval), seconds(interval * 0.1), std::nullopt, [this] { backgroundRefreshTick(); });
}

bool RefreshTimers::pausedForInactivity() const
{
    return model_.expertPauseWhenDisplaySleeps() && model_.systemIsInactive();
}

bool RefreshTimers::heldForReveal() const
{
    // A hold that was set has no effect while the optimisation is off.
    return model_.heavyLoadOptimizationEnabled()
        && clock_.monotonicNow() < refreshTickHoldUntil_;
}

void RefreshTimers::windowScanTimerTick()
{
    if (pausedForInactivity() || model_.taskbarIsHidden() || model_.taskbarDragInProgress()
        || !model_.initialWindowListReady())
        return;
    if (clock_.monotonicNow() < model_.actionRefreshScanBlockedUntil())
        return;
    if (heldForReveal())
        return;
    // The desktop's colours and arrangement are captured before the Spaces are read again. The
    // same question is asked anew afterwards, because that read may have changed the answer.
    if (!tracking::isCurrentWorkspaceNonDesktop(model_)) {
        trigger_.saveCurrentWorkspaceColorTable();
        trigger_.saveCurrentWorkspaceTaskbarState();
    }
    trigger_.refreshManagedWorkspaceTasks();
    if (!tracking::isCurrentWorkspaceNonDesktop(model_))
        trigger_.refreshRunningApps({ .allowSkipUnchanged = true, .dirtyOnly = true });
}

void RefreshTimers::refreshTimerTick()
{
    if (pausedForInactivity() || model_.taskbarIsHidden() || model_.taskbarDragInProgress()
        || !model_.initialWindowListReady() || heldForReveal())
        return;
    // Taken before the publishing pass and the sample, so a change made by either keeps the timer
    // from resting.
    const auto revision = model_.revision();
    trigger_.desktopScanDidRefresh();
    if (taskbar_)
        taskbar_->sampleCPUUsage();
    // Ticks that returned early don't count here; `wakeRefreshTimer` works out the schedule from
    // this time.
    lastRefreshTick_ = clock_.monotonicNow();
    // A tick that changed nothing is followed by the same until the model changes (the scan
    // buffer among it) or a scan cycle starts: no wake-ups meanwhile, unless the meter samples
    // or every tick publishes anew.
    if (model_.revision() == revision && model_.expertSkipUnchangedRefreshes()
        && !trigger_.desktopScanCycleInProgress() && !(taskbar_ && taskbar_->samplesCPUUsage()))
        refresh_.rest();
}

void RefreshTimers::wakeRefreshTimer()
{
    if (!refresh_.isResting())
        return;
    // The ticks keep the times they had: the next one comes where the schedule would have put it.
    const auto interval = refresh_.interval();
    const auto since = clock_.monotonicNow() - lastRefreshTick_;
    // With a 2 s interval and the last tick 4.5 s ago, 0.5 s of the current interval has passed
    // and the timer wakes in 1.5 s. An interval of zero would make the remainder a division by
    // zero.
    const auto past = interval.count() > 0 ? since % interval : platform::Duration::zero();
    refresh_.wake(interval - past);
}

void RefreshTimers::scheduleMarkedRefresh()
{
    // A pending refresh isn't restarted, so a steady stream of marks can't keep pushing it back.
    if (markedRefresh_.isActive() || model_.taskbarIsHidden())
        return;
    markedRefresh_ = deferred_.after(markedRefreshDelaySeconds, [this] { runMarkedRefresh(); });
}

void RefreshTimers::runMarkedRefresh()
{
    // Whatever holds the window-scan tick back holds this one too; the tick comes as before.
    if (pausedForInactivity() || model_.taskbarIsHidden() || model_.taskbarDragInProgress()
        || !model_.initialWindowListReady() || heldForReveal()
        || clock_.monotonicNow() < model_.actionRefreshScanBlockedUntil()
        || tracking::isCurrentWorkspaceNonDesktop(model_))
        return;
    qCDebug(lcTrackingTiming).noquote() << "batch" << QDateTime::currentMSecsSinceEpoch() << "marks";
    // The scan goes before the publishing pass, so that what it found can be published in the same
    // run.
    trigger_.refreshRunningApps({ .allowSkipUnchanged = true, .dirtyOnly = true });
    trigger_.desktopScanDidRefresh();
}

void RefreshTimers::backgroundRefreshTick()
{
    // The reverse of the other ticks' check: this one works while the taskbar is hidden.
    if (!model_.taskbarIsHidden() || model_.taskbarDragInProgress())
        return;
    if (pausedForInactivity() || !model_.initialWindowListReady() || heldForReveal())
        return;
    // A mode other than this exact text scans without publishing.
    trigger_.refreshRunningApps({ .allowSkipUnchanged = true,
        .publish = model_.backgroundTaskbarRefreshMode() == QStringLiteral("Scan & Publish") });
}

platform::TimerHandle RefreshTimers::startDelayedActionRefresh()
{
    const int delayMS = model_.actionRefreshDelayMS();
    // A delay of 250 gives 0.25 s; zero or less still waits for a later turn of the main loop.
    return deferred_.after(delayMS >= 1 ? delayMS / 1000.0 : 0.0, [this] { runDelayedActionRefresh(); });
}

void RefreshTimers::runDelayedActionRefresh()
{
    // Read when the delay is over, so a mode changed in the meantime counts. A text that matches
    // none of the three names scans and publishes.
    const auto mode = model_.actionRefreshMode();
    if (mode == QStringLiteral("None"))
        return;
    if (mode == QStringLiteral("Scan Only"))
        trigger_.refreshRunningApps({ .publish = false });
    else if (mode == QStringLiteral("Publish Only"))
        trigger_.desktopScanDidRefresh();
    else
        trigger_.refreshRunningApps({ .publish = true });
}

bool RefreshTimers::titleResolveWanted() const
{
    const auto current = tracking::currentManagedWorkspace(model_);
    const bool eligible = current && !current->isDesktopSpace;
    // The background option lifts the need for a visible taskbar; a current workspace that isn't a
    // desktop is needed either way.
    return model_.expertAttemptResolveWorkspaceTitles() && eligible
        && (model_.expertWorkspaceTitleBackgroundScan()
            || (tracking::isCurrentWorkspaceNonDesktop(model_) && !model_.taskbarIsHidden()));
}

void RefreshTimers::updateWorkspaceTitleResolveTimer()
{
    if (!titleResolveWanted()) {
        titleResolve_.stop();
        return;
    }
    // A running timer is left alone, because restarting it on each call would put its first tick
    // off again and again.
    if (titleResolve_.isRunning())
        return;
    const double interval = std::max(model_.expertWorkspaceTitleResolveInterval(), 0.5);
    titleResolve_.start(seconds(interval), {}, std::nullopt, [this] { workspaceTitleResolveTick(); });
}

void RefreshTimers::workspaceTitleResolveTick()
{
    // Asked again on each tick, since the answer may have changed; it also guarantees that there
    // is a current workspace to dereference below.
    if (!titleResolveWanted()) {
        titleResolve_.stop();
        return;
    }
    trigger_.resolveWorkspaceTitle(*tracking::currentManagedWorkspace(model_));
}

void RefreshTimers::setTaskbarHidden(bool hidden)
{
    requestedTaskbarHidden_ = hidden;
    if (hidden != model_.taskbarIsHidden()) {
        model_.set(state::taskbarIsHidden, hidden);
        if (hidden) {
            model_.set(state::taskbarPopupDismissGeneration, model_.taskbarPopupDismissGeneration() + 1);
            model_.set(state::openGroupedLists, StringSet());
            trigger_.setAXObserverDeliverySuspended(true);
            refresh_.stop();
            windowScan_.stop();
            restartBackgroundTaskbarRefreshTimer();
            if (!model_.revealStalePIDs().isEmpty()) {
                // Copied and cleared in the model before it is handed on, so whoever reads the
                // model during the call finds the set empty.
                const auto stale = model_.revealStalePIDs();
                model_.set(state::revealStalePIDs, PidSet());
                trigger_.postHeavyLoadDotsDrawnIfNeeded(stale);
            }
        } else {
            trigger_.setAXObserverDeliverySuspended(false);
            if (model_.heavyLoadOptimizationEnabled())
                trigger_.markObservedApplicationsDirty();
            // The second method is tested first and so wins when the fresh reveal is enabled too.
            if (model_.heavyLoadMethodTwoEnabled()) {
                backgroundAskQuietUntil_ = clock_.monotonicNow() + seconds(1.0);
                refreshOnTaskbarShow();
            } else if (model_.heavyLoadRevealFreshEnabled()) {
                // The blank state is set at once, while the reveal itself waits for a later turn.
                model_.set(state::revealBlank, true);
                deferred_.later([this] { trigger_.revealTaskbarFresh(); });
            } else {
                refreshOnTaskbarShow();
            }
        }
    } else if (hidden) {
        // Hiding a taskbar that is already hidden still dismisses popups, but touches the
        // background timer just when it is wanted and not running.
        model_.set(state::taskbarPopupDismissGeneration, model_.taskbarPopupDismissGeneration() + 1);
        model_.set(state::openGroupedLists, StringSet());
        if (model_.backgroundTaskbarRefreshSeconds() > 0 && !background_.isRunning())
            restartBackgroundTaskbarRefreshTimer();
    }
    updateWorkspaceTitleResolveTimer();
}

// The model must already say that the taskbar is shown, or the last call leaves both main timers
// stopped.
void RefreshTimers::refreshOnTaskbarShow()
{
    background_.stop();
    trigger_.refreshManagedWorkspaceTasks();
    trigger_.runTaskbarShowScan();
    rescheduleRefreshTimers();
}

void RefreshTimers::invalidate(bool includingBackground)
{
    // The title timer keeps running here; `stop` ends it as well.
    windowScan_.stop();
    refresh_.stop();
    markedRefresh_.cancel();
    if (includingBackground)
        background_.stop();
}

void RefreshTimers::stop()
{
    windowScan_.stop();
    refresh_.stop();
    background_.stop();
    titleResolve_.stop();
    markedRefresh_.cancel();
}

} // namespace deze::workspaces

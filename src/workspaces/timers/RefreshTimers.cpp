#include "workspaces/timers/RefreshTimers.h"

#include "model/AppModel.h"
#include "platform/Platform.h"
#include "tracking/Tracking.h"
#include "tracking/accessibility/ApplicationObservers.h"
#include "tracking/refresh/TaskbarRefreshes.h"
#include "workspaces/Workspaces.h"

#include <algorithm>

namespace deze::workspaces {

using platform::seconds;

RefreshTimers::RefreshTimers(Workspaces& workspaces)
    : ws_(workspaces),
      windowScan_(workspaces.platform().scheduler),
      refresh_(workspaces.platform().scheduler),
      background_(workspaces.platform().scheduler),
      titleResolve_(workspaces.platform().scheduler)
{ }

void RefreshTimers::rescheduleRefreshTimers()
{
    auto& model = ws_.model();
    refresh_.stop();
    windowScan_.stop();
    if (model.taskbarIsHidden() || model.taskResizeSuspended() || model.taskbarDragInProgress())
        return;
    restartWindowScanTimer(model.staggerWindowAndTaskbarRefreshes());
    if (model.staggerWindowAndTaskbarRefreshes()) {
        const double v = model.speedOverriddenDouble(u"taskbarRefresh", model.taskbarRefreshSeconds());
        restartRefreshTimer(v >= 0.5 ? std::min(v, 2.0) * 0.5 : 0.25);
    } else {
        restartRefreshTimer(std::nullopt);
    }
}

void RefreshTimers::restartWindowScanTimer(bool fireNow)
{
    auto& model = ws_.model();
    const double interval = std::min(
        std::max(model.speedOverriddenDouble(u"windowScan", model.windowCheckScanSeconds()), 0.5), 3.0);
    windowScan_.start(
        seconds(interval), seconds(interval * 0.1), std::nullopt, [this] { windowScanTimerTick(); });
    if (fireNow)
        windowScan_.fire();
}

void RefreshTimers::restartRefreshTimer(std::optional<double> firstFireDelay)
{
    auto& model = ws_.model();
    const double interval = std::min(
        std::max(model.speedOverriddenDouble(u"taskbarRefresh", model.taskbarRefreshSeconds()), 0.5), 2.0);
    std::optional<platform::Duration> first;
    if (firstFireDelay)
        first = seconds(*firstFireDelay);
    refresh_.start(seconds(interval), seconds(interval * 0.1), first, [this] { refreshTimerTick(); });
}

void RefreshTimers::restartBackgroundTaskbarRefreshTimer()
{
    background_.stop();
    const double wanted = ws_.model().backgroundTaskbarRefreshSeconds();
    if (!(wanted > 0))
        return;
    const double interval = std::max(wanted, 1.0);
    background_.start(
        seconds(interval), seconds(interval * 0.1), std::nullopt, [this] { backgroundRefreshTick(); });
}

bool RefreshTimers::pausedForInactivity() const
{
    const auto& model = ws_.model();
    return model.expertPauseWhenDisplaySleeps() && model.systemIsInactive();
}

bool RefreshTimers::heldForReveal() const
{
    auto& model = ws_.model();
    return model.heavyLoadOptimizationEnabled()
        && ws_.platform().clock.monotonicNow() < model.refreshTickHoldUntil();
}

void RefreshTimers::windowScanTimerTick()
{
    auto& model = ws_.model();
    if (pausedForInactivity() || model.taskbarIsHidden() || model.taskbarDragInProgress()
        || !model.initialWindowListReady())
        return;
    if (ws_.platform().clock.monotonicNow() < model.actionRefreshScanBlockedUntil())
        return;
    if (heldForReveal())
        return;
    if (!ws_.isCurrentWorkspaceNonDesktop()) {
        ws_.saveCurrentWorkspaceColorTable();
        ws_.saveCurrentWorkspaceTaskbarState();
    }
    ws_.refreshManagedWorkspaceTasks();
    if (!ws_.isCurrentWorkspaceNonDesktop())
        ws_.tracking().refreshRunningApps({ .allowSkipUnchanged = true, .dirtyOnly = true });
}

void RefreshTimers::refreshTimerTick()
{
    auto& model = ws_.model();
    if (pausedForInactivity() || model.taskbarIsHidden() || model.taskbarDragInProgress()
        || !model.initialWindowListReady() || heldForReveal())
        return;
    ws_.desktopScanDidRefresh();
}

void RefreshTimers::backgroundRefreshTick()
{
    auto& model = ws_.model();
    if (!model.taskbarIsHidden() || model.taskbarDragInProgress())
        return;
    if (pausedForInactivity() || !model.initialWindowListReady() || heldForReveal())
        return;
    ws_.tracking().refreshRunningApps({ .allowSkipUnchanged = true,
        .publish = model.backgroundTaskbarRefreshMode() == QStringLiteral("Scan & Publish") });
}

platform::TimerHandle RefreshTimers::startDelayedActionRefresh()
{
    const int delayMS = ws_.model().actionRefreshDelayMS();
    return ws_.after(delayMS >= 1 ? delayMS / 1000.0 : 0.0, [this] { runDelayedActionRefresh(); });
}

void RefreshTimers::runDelayedActionRefresh()
{
    const auto mode = ws_.model().actionRefreshMode();
    if (mode == QStringLiteral("None"))
        return;
    if (mode == QStringLiteral("Scan Only"))
        ws_.tracking().refreshRunningApps({ .publish = false });
    else if (mode == QStringLiteral("Publish Only"))
        ws_.desktopScanDidRefresh();
    else
        ws_.tracking().refreshRunningApps({ .publish = true });
}

bool RefreshTimers::titleResolveWanted() const
{
    const auto& model = ws_.model();
    const auto current = ws_.currentWorkspace();
    const bool eligible = current && !current->isDesktopSpace;
    return model.expertAttemptResolveWorkspaceTitles() && eligible
        && (model.expertWorkspaceTitleBackgroundScan()
            || (ws_.isCurrentWorkspaceNonDesktop() && !model.taskbarIsHidden()));
}

void RefreshTimers::updateWorkspaceTitleResolveTimer()
{
    if (!titleResolveWanted()) {
        titleResolve_.stop();
        return;
    }
    if (titleResolve_.isRunning())
        return;
    const double interval = std::max(ws_.model().expertWorkspaceTitleResolveInterval(), 0.5);
    titleResolve_.start(seconds(interval), {}, std::nullopt, [this] { workspaceTitleResolveTick(); });
}

void RefreshTimers::workspaceTitleResolveTick()
{
    if (!titleResolveWanted()) {
        titleResolve_.stop();
        return;
    }
    ws_.resolveWorkspaceTitle(*ws_.currentWorkspace());
}

void RefreshTimers::setTaskbarHidden(bool hidden)
{
    auto& model = ws_.model();
    model.set(state::requestedTaskbarHidden, hidden);
    if (hidden != model.taskbarIsHidden()) {
        model.set(state::taskbarIsHidden, hidden);
        if (hidden) {
            model.set(state::taskbarPopupDismissGeneration, model.taskbarPopupDismissGeneration() + 1);
            model.set(state::openGroupedLists, StringSet());
            ws_.tracking().setAXObserverDeliverySuspended(true);
            refresh_.stop();
            windowScan_.stop();
            restartBackgroundTaskbarRefreshTimer();
            if (!model.revealStalePIDs().isEmpty()) {
                const auto stale = model.revealStalePIDs();
                model.set(state::revealStalePIDs, PidSet());
                ws_.tracking().postHeavyLoadDotsDrawnIfNeeded(stale);
            }
        } else {
            ws_.tracking().setAXObserverDeliverySuspended(false);
            if (model.heavyLoadOptimizationEnabled())
                ws_.tracking().applicationObservers().markDirty(
                    ws_.tracking().applicationObservers().observedPIDs());
            if (model.heavyLoadMethodTwoEnabled()) {
                model.set(state::backgroundAskQuietUntil, ws_.platform().clock.monotonicNow() + seconds(1.0));
                refreshOnTaskbarShow();
            } else if (model.heavyLoadRevealFreshEnabled()) {
                model.set(state::revealBlank, true);
                ws_.later([this] { ws_.tracking().taskbarRefreshes().revealTaskbarFresh(); });
            } else {
                refreshOnTaskbarShow();
            }
        }
    } else if (hidden) {
        model.set(state::taskbarPopupDismissGeneration, model.taskbarPopupDismissGeneration() + 1);
        model.set(state::openGroupedLists, StringSet());
        if (model.backgroundTaskbarRefreshSeconds() > 0 && !background_.isRunning())
            restartBackgroundTaskbarRefreshTimer();
    }
    updateWorkspaceTitleResolveTimer();
}

void RefreshTimers::refreshOnTaskbarShow()
{
    background_.stop();
    ws_.refreshManagedWorkspaceTasks();
    ws_.tracking().runTaskbarShowScan();
    rescheduleRefreshTimers();
}

void RefreshTimers::invalidate(bool includingBackground)
{
    windowScan_.stop();
    refresh_.stop();
    if (includingBackground)
        background_.stop();
}

void RefreshTimers::stop()
{
    windowScan_.stop();
    refresh_.stop();
    background_.stop();
    titleResolve_.stop();
}

} // namespace deze::workspaces

/*
 * Runs refreshes at moments outside the regular timer cycle and signals RefreshCycle when its
 * timers must stop or start again. Showing the taskbar can mean a scan now, a confirming refresh
 * later, both or neither, depending on the settings. refreshOnTaskbarShow() also handles the
 * timers, while runTaskbarShowScan() leaves them to its caller. Delayed work is held in two scoped
 * timers whose callbacks use this object, and tearDownModel() cancels both.
 */
#include "tracking/refresh/TaskbarRefreshes.h"

#include "appearance/LiveTabColors.h"
#include "model/AppModel.h"
#include "tracking/RefreshCycle.h"
#include "tracking/Refreshing.h"
#include "tracking/accessibility/ApplicationObservers.h"
#include "tracking/accessibility/WindowScanner.h"
#include "tracking/actions/ActionRefresh.h"
#include "tracking/grouping/TaskGroups.h"
#include "tracking/spaces/CurrentWorkspace.h"

namespace deze::tracking {

TaskbarRefreshes::TaskbarRefreshes(AppModel& model, platform::Scheduler& scheduler, Refreshing& refreshes,
    RefreshCycle& cycle, WindowScanner& scanner, ActionRefresh& actionRefresh,
    ApplicationObservers& observers, TaskGroups& groups, appearance::LiveTabColors& colors)
    : model_(model),
      scheduler_(scheduler),
      refreshes_(refreshes),
      cycle_(cycle),
      scanner_(scanner),
      actionRefresh_(actionRefresh),
      observers_(observers),
      groups_(groups),
      colors_(colors)
{ }

void TaskbarRefreshes::suspendRefreshForTaskbarDrag()
{
    // The flag is set before the signal goes out, so a handler already sees the drag as running,
    // and another call during the same drag does nothing.
    if (model_.taskbarDragInProgress())
        return;
    model_.set(state::taskbarDragInProgress, true);
    emit cycle_.invalidateRefreshTimers(true);
}

void TaskbarRefreshes::suspendRefreshForTaskResize()
{
    if (model_.taskResizeSuspended())
        return;
    model_.set(state::taskResizeSuspended, true);
    emit cycle_.invalidateRefreshTimers(false);
}

int TaskbarRefreshes::confirmDelayMS() const
{
    return model_.speedOverriddenInt(u"showConfirmRefresh", model_.taskbarShowConfirmRefreshMS());
}

void TaskbarRefreshes::showScan()
{
    const bool badges = model_.taskbarShowBadgeScan();
    // Any mode other than "Full AX" takes the second branch, where a dirty-only refresh is
    // followed by desktopScanDidRefresh().
    if (model_.taskbarShowPrimaryScanMode() == u"Full AX") {
        refreshes_.refreshRunningApps(
            { .forceBadgeScan = badges, .allowSkipUnchanged = true, .publish = true });
    } else {
        refreshes_.refreshRunningApps(
            { .forceBadgeScan = badges, .allowSkipUnchanged = true, .dirtyOnly = true });
        refreshes_.desktopScanDidRefresh();
    }
}

void TaskbarRefreshes::confirmLater(int delayMS, bool rescheduleAfter)
{
    confirmTimer_ = scheduler_.singleShot(std::chrono::milliseconds(delayMS), [this, rescheduleAfter] {
        // The taskbar may have been hidden again during the delay; then neither the refresh nor
        // the rescheduling takes place.
        if (model_.taskbarIsHidden())
            return;
        refreshes_.desktopScanDidRefresh();
        if (rescheduleAfter)
            emit cycle_.rescheduleRefreshTimers();
    });
}

void TaskbarRefreshes::refreshOnTaskbarShow()
{
    emit cycle_.invalidateRefreshTimers(true);
    emit cycle_.refreshManagedWorkspaceTasks();
    const int confirm = confirmDelayMS();
    if (model_.taskbarShowPrimaryScan()) {
        showScan();
        // The timers stopped above restart once the confirming refresh has run, so they don't fire
        // in between. With a delay of 300 they restart after 300 ms, with 0 or -1 right after the
        // scan.
        if (confirm > 0)
            confirmLater(confirm, true);
        else
            emit cycle_.rescheduleRefreshTimers();
        return;
    }
    emit cycle_.rescheduleRefreshTimers();
    // Without a primary scan, -1 refreshes at once, 1 or more refreshes after that many
    // milliseconds, and 0 does not refresh here.
    if (confirm == -1)
        refreshes_.desktopScanDidRefresh();
    else if (confirm >= 1)
        confirmLater(confirm, false);
}

void TaskbarRefreshes::runTaskbarShowScan()
{
    const int confirm = confirmDelayMS();
    if (model_.taskbarShowPrimaryScan()) {
        showScan();
        // After a primary scan -1 acts like 0: the scan has just run and no confirming refresh
        // follows.
        if (confirm > 0)
            confirmLater(confirm, false);
        return;
    }
    if (confirm == -1)
        refreshes_.desktopScanDidRefresh();
    else if (confirm >= 1)
        confirmLater(confirm, false);
}

void TaskbarRefreshes::revealTaskbarFresh()
{
    if (model_.taskbarIsHidden()) {
        model_.set(state::revealBlank, false);
        return;
    }
    // The optional has to hold a set before the refresh starts, so that PIDs gathered meanwhile
    // can be read back below. It returns to nullopt once they are in the model.
    scanner_.showRefreshStalePIDs() = PidSet();
    refreshOnTaskbarShow();
    const auto collected = scanner_.showRefreshStalePIDs().value_or(PidSet());
    // The model runs the reveal hook with the replaced set.
    model_.set(state::revealStalePIDs, collected);
    scanner_.showRefreshStalePIDs() = std::nullopt;
    model_.set(state::revealBlank, false);
}

void TaskbarRefreshes::reapplyHere()
{
    refreshes_.refreshRunningApps({ .forceBadgeScan = true, .publish = true });
    colors_.refreshLiveTabColors(groups_.automaticGroups());
    emit cycle_.clearForcedUngroupedWindows();
    emit cycle_.saveCurrentWorkspaceTaskbarState();
}

void TaskbarRefreshes::reapplyTaskbarState()
{
    const auto current = currentManagedWorkspace(model_);
    std::optional<ManagedWorkspaceTask> desktop;
    for (const auto& workspace : model_.managedWorkspaceTasks())
        if (workspace.isDesktopSpace) {
            desktop = workspace;
            break;
        }
    // The detour through the desktop workspace needs a known current workspace that is not itself
    // the desktop, and a desktop to switch to. Otherwise the state is reapplied in place.
    if (!current || current->isDesktopSpace || !desktop) {
        reapplyHere();
        return;
    }
    emit cycle_.switchToManagedWorkspace(*desktop);
    // The workspace to return to is captured by value because the local is gone when the timer
    // fires. The reapplication comes before the switch back, which would otherwise make it run for
    // the wrong workspace.
    reapplyTimer_ = scheduler_.singleShot(platform::seconds(0.2), [this, back = *current] {
        emit cycle_.refreshManagedWorkspaceTasks();
        reapplyHere();
        emit cycle_.switchToManagedWorkspace(back);
    });
}

void TaskbarRefreshes::tearDownModel()
{
    // Pending callbacks go first, so that none of them refreshes or signals the cycle once the
    // model has been stopped.
    confirmTimer_.cancel();
    reapplyTimer_.cancel();
    emit cycle_.stopModel();
    actionRefresh_.cancelDelayedRefresh();
    observers_.removeAllApplicationObservers();
}

} // namespace deze::tracking

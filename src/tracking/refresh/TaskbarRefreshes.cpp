#include "tracking/refresh/TaskbarRefreshes.h"

#include "model/AppModel.h"
#include "platform/Platform.h"
#include "tracking/RefreshCycle.h"
#include "tracking/Tracking.h"
#include "tracking/accessibility/ApplicationObservers.h"
#include "tracking/accessibility/WindowScanner.h"
#include "tracking/actions/ActionRefresh.h"
#include "tracking/order/LiveTabColors.h"
#include "tracking/spaces/CurrentWorkspace.h"

namespace deze::tracking {

TaskbarRefreshes::TaskbarRefreshes(Tracking& tracking, LiveTabColors& colors)
    : tracking_(tracking), model_(tracking.model()), platform_(tracking.platform()), colors_(colors)
{ }

void TaskbarRefreshes::suspendRefreshForTaskbarDrag()
{
    if (model_.taskbarDragInProgress())
        return;
    model_.set(state::taskbarDragInProgress, true);
    if (auto* cycle = tracking_.refreshCycle())
        cycle->invalidateRefreshTimers(true);
}

void TaskbarRefreshes::suspendRefreshForTaskResize()
{
    if (model_.taskResizeSuspended())
        return;
    model_.set(state::taskResizeSuspended, true);
    if (auto* cycle = tracking_.refreshCycle())
        cycle->invalidateRefreshTimers(false);
    if (model_.taskResizePauseHandler)
        model_.taskResizePauseHandler(true);
}

int TaskbarRefreshes::confirmDelayMS() const
{
    return model_.speedOverriddenInt(u"showConfirmRefresh", model_.taskbarShowConfirmRefreshMS());
}

void TaskbarRefreshes::showScan()
{
    const bool badges = model_.taskbarShowBadgeScan();
    if (model_.taskbarShowPrimaryScanMode() == u"Full AX") {
        tracking_.refreshRunningApps(
            { .forceBadgeScan = badges, .allowSkipUnchanged = true, .publish = true });
    } else {
        tracking_.refreshRunningApps(
            { .forceBadgeScan = badges, .allowSkipUnchanged = true, .dirtyOnly = true });
        tracking_.desktopScanDidRefresh();
    }
}

void TaskbarRefreshes::confirmLater(int delayMS, bool rescheduleAfter)
{
    confirmTimer_
        = platform_.scheduler.singleShot(std::chrono::milliseconds(delayMS), [this, rescheduleAfter] {
              if (model_.taskbarIsHidden())
                  return;
              tracking_.desktopScanDidRefresh();
              if (rescheduleAfter)
                  if (auto* cycle = tracking_.refreshCycle())
                      cycle->rescheduleRefreshTimers();
          });
}

void TaskbarRefreshes::refreshOnTaskbarShow()
{
    auto* cycle = tracking_.refreshCycle();
    if (cycle) {
        cycle->invalidateRefreshTimers(true);
        cycle->refreshManagedWorkspaceTasks();
    }
    const int confirm = confirmDelayMS();
    if (model_.taskbarShowPrimaryScan()) {
        showScan();
        if (confirm > 0)
            confirmLater(confirm, true);
        else if (cycle)
            cycle->rescheduleRefreshTimers();
        return;
    }
    if (cycle)
        cycle->rescheduleRefreshTimers();
    if (confirm == -1)
        tracking_.desktopScanDidRefresh();
    else if (confirm >= 1)
        confirmLater(confirm, false);
}

void TaskbarRefreshes::runTaskbarShowScan()
{
    const int confirm = confirmDelayMS();
    if (model_.taskbarShowPrimaryScan()) {
        showScan();
        if (confirm > 0)
            confirmLater(confirm, false);
        return;
    }
    if (confirm == -1)
        tracking_.desktopScanDidRefresh();
    else if (confirm >= 1)
        confirmLater(confirm, false);
}

void TaskbarRefreshes::revealTaskbarFresh()
{
    if (model_.taskbarIsHidden()) {
        model_.set(state::revealBlank, false);
        return;
    }
    tracking_.windowScanner().showRefreshStalePIDs() = PidSet();
    refreshOnTaskbarShow();
    const auto collected = tracking_.windowScanner().showRefreshStalePIDs().value_or(PidSet());
    // The model runs the reveal hook with the replaced set.
    model_.set(state::revealStalePIDs, collected);
    tracking_.windowScanner().showRefreshStalePIDs() = std::nullopt;
    model_.set(state::revealBlank, false);
}

void TaskbarRefreshes::reapplyHere()
{
    tracking_.refreshRunningApps({ .forceBadgeScan = true, .publish = true });
    colors_.refreshLiveTabColors();
    if (auto* cycle = tracking_.refreshCycle()) {
        cycle->clearForcedUngroupedWindows();
        cycle->saveCurrentWorkspaceTaskbarState();
    }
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
    auto* cycle = tracking_.refreshCycle();
    if (!cycle || !current || current->isDesktopSpace || !desktop) {
        reapplyHere();
        return;
    }
    cycle->switchToManagedWorkspace(*desktop);
    reapplyTimer_ = platform_.scheduler.singleShot(platform::seconds(0.2), [this, back = *current] {
        auto* later = tracking_.refreshCycle();
        if (later)
            later->refreshManagedWorkspaceTasks();
        reapplyHere();
        if (later)
            later->switchToManagedWorkspace(back);
    });
}

void TaskbarRefreshes::tearDownModel()
{
    confirmTimer_.cancel();
    reapplyTimer_.cancel();
    if (auto* cycle = tracking_.refreshCycle())
        cycle->stopModel();
    tracking_.actionRefresh().cancelDelayedRefresh();
    tracking_.applicationObservers().removeAllApplicationObservers();
}

} // namespace deze::tracking

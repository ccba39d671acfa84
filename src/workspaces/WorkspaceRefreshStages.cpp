#include "workspaces/WorkspaceRefreshStages.h"

#include "model/AppModel.h"
#include "workspaces/Workspaces.h"
#include "workspaces/state/WorkspaceStateTables.h"

namespace deze::workspaces {

bool WorkspaceRefreshStages::startDesktopScanCycle(bool publish)
{
    // The stages within note the refresh's start too (the task order keeps its previous positions).
    inner().startDesktopScanCycle(publish);
    auto& model = ws_.model();
    const auto current = ws_.currentWorkspace();
    if (!model.expertAttemptCompleteScansWhenSwitchingToWS() || !current || !current->isDesktopSpace)
        return false;
    model.set(state::desktopScanCycleInProgress, true);
    model.set(state::desktopScanAwaitingRedraw, !publish);
    return true;
}

void WorkspaceRefreshStages::finishDesktopScanCycle(bool cycleStarted, bool publish)
{
    if (!cycleStarted || !publish)
        return;
    auto& model = ws_.model();
    model.set(state::lastGoodDesktopRunningApps, model.runningApps());
    model.set(state::desktopScanAwaitingRedraw, false);
    model.set(state::desktopScanCycleInProgress, false);
    ws_.completePendingWorkspaceSwitch();
}

void WorkspaceRefreshStages::restorePendingWorkspaceTaskbarState(const TaskList& ordered)
{
    inner().restorePendingWorkspaceTaskbarState(ordered);
    ws_.stateTables().restorePendingTaskbarState(ordered);
}

void WorkspaceRefreshStages::updatePerTaskBookkeeping(const TaskList& sorted)
{
    inner().updatePerTaskBookkeeping(sorted);
    ws_.stateTables().restorePendingColors(sorted);
}

} // namespace deze::workspaces

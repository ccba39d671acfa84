/*
 * Adds the workspaces' work to stages of the refresh: three of the overrides run the wrapped stage
 * first and then their own step. The flag answered at the start of a scan cycle comes back at its
 * finish.
 */
#include "workspaces/WorkspaceRefreshStages.h"

#include "model/AppModel.h"
#include "tracking/spaces/CurrentWorkspace.h"
#include "workspaces/state/WorkspaceStateTables.h"
#include "workspaces/switching/SpaceSwitcher.h"

namespace deze::workspaces {

bool WorkspaceRefreshStages::startDesktopScanCycle(bool publish)
{
    // The stages within note the refresh's start too (the task order keeps its previous positions).
    inner().startDesktopScanCycle(publish);
    const auto current = tracking::currentManagedWorkspace(model_);
    // With the setting off, no current workspace or a non-desktop one, no cycle starts, though the
    // wrapped stage has run.
    if (!model_.expertAttemptCompleteScansWhenSwitchingToWS() || !current || !current->isDesktopSpace)
        return false;
    switcher_.startDesktopScanCycle(publish);
    return true;
}

void WorkspaceRefreshStages::finishDesktopScanCycle(bool cycleStarted, bool publish)
{
    // Both must hold: a cycle started with publish false is not finished here.
    if (!cycleStarted || !publish)
        return;
    switcher_.finishDesktopScanCycle();
}

void WorkspaceRefreshStages::restorePendingWorkspaceTaskbarState(const TaskList& ordered)
{
    inner().restorePendingWorkspaceTaskbarState(ordered);
    states_.restorePendingTaskbarState(ordered);
}

void WorkspaceRefreshStages::updatePerTaskBookkeeping(const TaskList& sorted)
{
    inner().updatePerTaskBookkeeping(sorted);
    states_.restorePendingColors(sorted);
}

} // namespace deze::workspaces

/*
 * Switches to a workspace directly, or in timed steps by way of the desktop: go there, rescan,
 * then go on to the target. The id of the workspace that was current at the start travels through
 * the steps, because the detour makes the desktop the current one.
 */
#include "workspaces/opening/WorkspaceOpener.h"

#include "model/AppModel.h"
#include "tracking/Tracking.h"
#include "tracking/spaces/CurrentWorkspace.h"
#include "workspaces/list/WorkspaceTaskList.h"
#include "workspaces/switching/SpaceSwitcher.h"

namespace deze::workspaces {

void WorkspaceOpener::openWorkspace(const ManagedWorkspaceTask& target)
{
    const auto desktop = tracking::desktopManagedWorkspace(model_);
    // The detour needs all of these; without a desktop Space, or with the desktop as target, it
    // has no purpose.
    if (model_.workspaceTaskbarBehavior() != QStringLiteral("desktop") || !model_.workspaceChildAutoRefresh()
        || !desktop || desktop->id == target.id) {
        switcher_.switchToManagedWorkspace(target);
        return;
    }
    OptionalString noted;
    if (const auto current = tracking::currentManagedWorkspace(model_))
        noted = current->id;
    switcher_.switchToManagedWorkspace(*desktop);
    deferred_.after(0.15, [this, target, noted] { continueOpenWorkspace(target, noted); });
}

void WorkspaceOpener::continueOpenWorkspace(const ManagedWorkspaceTask& target, const OptionalString& notedID)
{
    list_.refreshManagedWorkspaceTasks();
    tracking_.refreshRunningApps({ .publish = true });
    switcher_.desktopScanDidRefresh();
    // Milliseconds to seconds: 250 gives 0.25. Zero or less goes on without a timer.
    const double delay = static_cast<double>(model_.workspaceChildAutoRefreshDelayMS()) / 1000.0;
    if (delay <= 0)
        finishOpenWorkspace(target, notedID);
    else
        deferred_.after(delay, [this, target, notedID] { finishOpenWorkspace(target, notedID); });
}

void WorkspaceOpener::finishOpenWorkspace(const ManagedWorkspaceTask& target, const OptionalString& notedID)
{
    switcher_.switchToManagedWorkspace(target);
    // Set after the switch so that the noted id stands. A workspace never becomes its own previous
    // one.
    if (notedID && *notedID != target.id)
        model_.set(state::previousManagedWorkspaceID, notedID);
}

} // namespace deze::workspaces

#include "workspaces/opening/WorkspaceOpener.h"

#include "model/AppModel.h"
#include "tracking/Tracking.h"
#include "workspaces/Workspaces.h"

namespace deze::workspaces {

void WorkspaceOpener::openWorkspace(const ManagedWorkspaceTask& target)
{
    auto& model = ws_.model();
    const auto desktop = ws_.desktopWorkspace();
    if (model.workspaceTaskbarBehavior() != QStringLiteral("desktop") || !model.workspaceChildAutoRefresh()
        || !desktop || desktop->id == target.id) {
        ws_.switchToManagedWorkspace(target);
        return;
    }
    OptionalString noted;
    if (const auto current = ws_.currentWorkspace())
        noted = current->id;
    ws_.switchToManagedWorkspace(*desktop);
    ws_.after(0.15, [this, target, noted] { continueOpenWorkspace(target, noted); });
}

void WorkspaceOpener::continueOpenWorkspace(const ManagedWorkspaceTask& target, const OptionalString& notedID)
{
    ws_.refreshManagedWorkspaceTasks();
    ws_.tracking().refreshRunningApps({ .publish = true });
    ws_.desktopScanDidRefresh();
    const double delay = static_cast<double>(ws_.model().workspaceChildAutoRefreshDelayMS()) / 1000.0;
    if (delay <= 0)
        finishOpenWorkspace(target, notedID);
    else
        ws_.after(delay, [this, target, notedID] { finishOpenWorkspace(target, notedID); });
}

void WorkspaceOpener::finishOpenWorkspace(const ManagedWorkspaceTask& target, const OptionalString& notedID)
{
    ws_.switchToManagedWorkspace(target);
    if (notedID && *notedID != target.id)
        ws_.model().set(state::previousManagedWorkspaceID, notedID);
}

} // namespace deze::workspaces

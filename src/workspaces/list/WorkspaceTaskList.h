#pragma once

#include "model/StateTypes.h"

namespace deze::workspaces {

class Workspaces;

// The workspace list: kept in step with the window server on every scan tick and Space change,
// with every table keyed by a workspace kept consistent with it, the restore of a workspace's
// saved arrangement scheduled when it becomes current, and full-screen workspaces named.
class WorkspaceTaskList {
public:
    explicit WorkspaceTaskList(Workspaces& workspaces) : ws_(workspaces) { }

    void refreshManagedWorkspaceTasks();
    void resolveWorkspaceTitle(const ManagedWorkspaceTask& workspace);

private:
    void pruneWorkspaceTables(const StringSet& ids);
    void reconcileDiscoveredWorkspaces(const StringSet& ids);

    Workspaces& ws_;
};

} // namespace deze::workspaces

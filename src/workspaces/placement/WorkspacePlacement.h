#pragma once

#include "model/StateTypes.h"

namespace deze::workspaces {

class Workspaces;

// Where a full-screen workspace's tab is shown: among the desktop's tasks or with a host
// workspace, and its place in the user's task order.
class WorkspacePlacement {
public:
    explicit WorkspacePlacement(Workspaces& workspaces) : ws_(workspaces) { }

    void placeWorkspaceTask(const ManagedWorkspaceTask& task, const ManagedWorkspaceTask& host);
    void placeWorkspacesForDesktopBehavior();
    void moveWorkspaceTask(const ManagedWorkspaceTask& task, const ManagedWorkspaceTask& host);

private:
    Workspaces& ws_;
};

} // namespace deze::workspaces

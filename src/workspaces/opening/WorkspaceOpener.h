#pragma once

#include "model/StateTypes.h"

namespace deze::workspaces {

class Workspaces;

// Opening a workspace from its tab: in the desktop behaviour by way of the desktop workspace
// with a fresh scan, keeping the workspace that was current before as the previous one.
class WorkspaceOpener {
public:
    explicit WorkspaceOpener(Workspaces& workspaces) : ws_(workspaces) { }

    void openWorkspace(const ManagedWorkspaceTask& target);

private:
    void continueOpenWorkspace(const ManagedWorkspaceTask& target, const OptionalString& notedID);
    void finishOpenWorkspace(const ManagedWorkspaceTask& target, const OptionalString& notedID);

    Workspaces& ws_;
};

} // namespace deze::workspaces

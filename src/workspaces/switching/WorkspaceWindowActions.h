#pragma once

#include "model/StateTypes.h"
#include "platform/Accessibility.h"

#include <optional>

namespace deze::workspaces {

class Workspaces;

// Acting on what lives on one workspace's Space: bringing its first suitable window to the front,
// and quitting its applications after the user agrees.
class WorkspaceWindowActions {
public:
    explicit WorkspaceWindowActions(Workspaces& workspaces) : ws_(workspaces) { }

    std::optional<platform::AXElement> activateWindowOnWorkspace(const ManagedWorkspaceTask& workspace);
    void confirmQuitWorkspaceApplications(const ManagedWorkspaceTask& workspace);
    void quitWorkspaceApplications(const ManagedWorkspaceTask& workspace);

private:
    void raiseAXWindow(const platform::AXElement& window, qint32 pid);

    Workspaces& ws_;
};

} // namespace deze::workspaces

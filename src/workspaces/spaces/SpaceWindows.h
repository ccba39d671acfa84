#pragma once

#include "model/StateTypes.h"
#include "platform/Workspace.h"

#include <QSet>

#include <optional>

namespace deze::platform {
class WindowServer;
}

namespace deze::workspaces {

// What lives on one workspace's Space, as the window server lists it.
class SpaceWindows {
public:
    SpaceWindows(platform::WindowServer& windowServer, platform::Workspace& workspace)
        : windowServer_(windowServer), workspace_(workspace)
    { }

    // Nothing when the Space number is 0 or the window server cannot tell.
    std::optional<QSet<quint32>> windowNumbersInSpace(const ManagedWorkspaceTask& workspace);
    // The regular applications (never this program) that own windows on the Space.
    PidSet processIDsInWorkspace(const ManagedWorkspaceTask& workspace);
    // The application named like a full-screen workspace.
    std::optional<platform::RunningApplication> runningApplicationForWorkspace(
        const ManagedWorkspaceTask& workspace);

private:
    platform::WindowServer& windowServer_;
    platform::Workspace& workspace_;
};

} // namespace deze::workspaces

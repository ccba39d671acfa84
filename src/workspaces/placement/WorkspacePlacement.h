#pragma once

#include "model/StateTypes.h"
#include "workspaces/timers/Deferred.h"

#include <functional>

namespace deze {
class AppModel;
}
namespace deze::tracking {
class Tracking;
}

namespace deze::workspaces {

// Where a full-screen workspace's tab is shown: among the desktop's tasks or with a host
// workspace, and its place in the user's task order.
class WorkspacePlacement {
public:
    // `switchToWorkspace` switches the Spaces (a move to another host goes by way of the desktop).
    WorkspacePlacement(AppModel& model, platform::Scheduler& scheduler, tracking::Tracking& tracking,
        std::function<void(const ManagedWorkspaceTask&)> switchToWorkspace)
        : model_(model), tracking_(tracking), switchToWorkspace_(std::move(switchToWorkspace)), deferred_(scheduler)
    { }

    void placeWorkspaceTask(const ManagedWorkspaceTask& task, const ManagedWorkspaceTask& host);
    void placeWorkspacesForDesktopBehavior();
    void moveWorkspaceTask(const ManagedWorkspaceTask& task, const ManagedWorkspaceTask& host);

private:
    AppModel& model_;
    tracking::Tracking& tracking_;
    std::function<void(const ManagedWorkspaceTask&)> switchToWorkspace_;
    Deferred deferred_;
};

} // namespace deze::workspaces

#pragma once

#include "model/StateTypes.h"
#include "workspaces/timers/Deferred.h"

#include <optional>

namespace deze {
class AppModel;
}
namespace deze::platform {
struct Platform;
}
namespace deze::tracking {
class Tracking;
}

namespace deze::workspaces {

class ManagedSpacesReader;
class SpaceWindows;
class WorkspaceStateTables;
class WorkspacePlacement;
class RefreshTimers;

// The workspace list: kept in step with the window server on every scan tick and Space change,
// with every table keyed by a workspace kept consistent with it, the restore of a workspace's
// saved arrangement scheduled when it becomes current, and full-screen workspaces named.
class WorkspaceTaskList {
public:
    WorkspaceTaskList(AppModel& model, platform::Platform& platform, tracking::Tracking& tracking,
        ManagedSpacesReader& spaces, SpaceWindows& spaceWindows, WorkspaceStateTables& states,
        WorkspacePlacement& placement, RefreshTimers& timers);

    void refreshManagedWorkspaceTasks();
    void resolveWorkspaceTitle(const ManagedWorkspaceTask& workspace);

private:
    void pruneWorkspaceTables(const StringSet& ids);
    void reconcileDiscoveredWorkspaces(const StringSet& ids);

    AppModel& model_;
    platform::Platform& platform_;
    tracking::Tracking& tracking_;
    ManagedSpacesReader& spaces_;
    SpaceWindows& spaceWindows_;
    WorkspaceStateTables& states_;
    WorkspacePlacement& placement_;
    RefreshTimers& timers_;
    Deferred deferred_;
    // What the last refresh read and the model's revision once it was done: a refresh that reads
    // the same into an unchanged model would do nothing, and the scan tick asks every second.
    struct LastRefresh {
        std::optional<WorkspaceList> read;
        quint64 revision = 0;
    };
    std::optional<LastRefresh> last_;
};

} // namespace deze::workspaces

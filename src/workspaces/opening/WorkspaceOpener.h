#pragma once

#include "model/StateTypes.h"
#include "workspaces/timers/Deferred.h"

namespace deze {
class AppModel;
}
namespace deze::tracking {
class Tracking;
}

namespace deze::workspaces {

class SpaceSwitcher;
class WorkspaceTaskList;

// Opening a workspace from its tab: in the desktop behaviour by way of the desktop workspace
// with a fresh scan, keeping the workspace that was current before as the previous one.
class WorkspaceOpener {
public:
    WorkspaceOpener(AppModel& model, platform::Scheduler& scheduler, tracking::Tracking& tracking,
        SpaceSwitcher& switcher, WorkspaceTaskList& list)
        : model_(model), tracking_(tracking), switcher_(switcher), list_(list), deferred_(scheduler)
    { }

    void openWorkspace(const ManagedWorkspaceTask& target);

private:
    void continueOpenWorkspace(const ManagedWorkspaceTask& target, const OptionalString& notedID);
    void finishOpenWorkspace(const ManagedWorkspaceTask& target, const OptionalString& notedID);

    AppModel& model_;
    tracking::Tracking& tracking_;
    SpaceSwitcher& switcher_;
    WorkspaceTaskList& list_;
    Deferred deferred_;
};

} // namespace deze::workspaces

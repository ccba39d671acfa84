#pragma once

#include "model/StateTypes.h"

#include <functional>
#include <optional>

namespace deze {
class AppModel;
}
namespace deze::platform {
class Accessibility;
class Workspace;
} // namespace deze::platform
namespace deze::shell {
class Alerts;
}
namespace deze::tracking {
class Tracking;
}

namespace deze::workspaces {

class WindowOperations;

// Closing a task window, quitting the application behind a task, closing a custom group and
// closing all windows of a group. Windows close through their close buttons; windows in a
// full-screen workspace are handed to the workspace close instead.
class TaskCloser {
public:
    // The window operations carry the sibling close steps: the guard, the desktop detour, the
    // verification and the workspace close, which in turn close tasks through this.
    TaskCloser(WindowOperations& ops, AppModel& model, platform::Accessibility& accessibility,
        platform::Workspace& workspace, shell::Alerts& alerts, tracking::Tracking& tracking)
        : ops_(ops),
          model_(model),
          accessibility_(accessibility),
          workspace_(workspace),
          alerts_(alerts),
          tracking_(tracking)
    { }

    void closeWindowItem(const RunningAppItem& item);
    void performCloseWindowItem(const RunningAppItem& item);
    bool confirmCloseTaskGroup(const RunningAppItem& item);
    void terminateTaskGroup(const RunningAppItem& item);
    void closeCustomGroup(const RunningAppGroup& group);
    void performCloseCustomGroup(const RunningAppGroup& group);
    void closeGroupWindows(const RunningAppGroup& group, bool strictPostExitTargeting);
    void performCloseGroupWindows(const RunningAppGroup& group, bool strictPostExitTargeting);

    // Drops closed tasks from the task row and its bookkeeping at once, before the next refresh.
    // `keepInRow` leaves them in the task row and its order (the stretch exemption).
    void forgetClosedTasks(const StringSet& ids, bool keepInRow = false, bool scheduleRefresh = true);

private:
    // Presses the item's close button; false when there was nothing to press or the press failed.
    bool pressCloseButton(const RunningAppItem& item);
    // The full-screen workspaces of the windows, each once, in the workspace list's order.
    WorkspaceList workspacesOfWindows(const TaskList& windows, StringSet* windowsInWorkspaces);
    // Closes each window with `closeOne` and the full-screen workspaces among them through the
    // close sequence, then verifies that they went.
    void closeWindowsAndWorkspaces(
        const TaskList& windows, bool strict, const std::function<void(const RunningAppItem&)>& closeOne);
    bool anyInFullScreenWorkspace(const TaskList& windows);
    bool stretchExemption() const;

    WindowOperations& ops_;
    AppModel& model_;
    platform::Accessibility& accessibility_;
    platform::Workspace& workspace_;
    shell::Alerts& alerts_;
    tracking::Tracking& tracking_;
};

} // namespace deze::workspaces

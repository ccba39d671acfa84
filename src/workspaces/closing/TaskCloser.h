#pragma once

#include "model/StateTypes.h"

#include <functional>
#include <optional>

namespace deze::workspaces {

class WindowOperations;

// Closing a task window, quitting the application behind a task, closing a custom group and
// closing all windows of a group. Windows close through their close buttons; windows in a
// full-screen workspace are handed to the workspace close instead.
class TaskCloser {
public:
    explicit TaskCloser(WindowOperations& ops) : ops_(ops) { }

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
};

} // namespace deze::workspaces

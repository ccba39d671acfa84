#pragma once

#include "model/StateTypes.h"
#include "platform/Accessibility.h"
#include "platform/Scheduler.h"

#include <functional>
#include <memory>
#include <optional>

namespace deze {
class AppModel;
}
namespace deze::platform {
struct Platform;
}

namespace deze::tracking {

class Refreshing;
class RefreshCycle;
class AccessibilityAccess;
class TaskActivation;
class RecentWindows;
class ActionRefresh;
class Permissions;
class SpaceWindows;

// Minimizing, hiding and resizing one task's window, and hiding the applications of the other
// workspaces when the user goes to the desktop. Main thread only.
class WindowActions {
public:
    WindowActions(AppModel& model, platform::Platform& platform, Refreshing& refreshes, RefreshCycle& cycle,
        AccessibilityAccess& access, TaskActivation& activation, RecentWindows& recent,
        ActionRefresh& actionRefresh, Permissions& permissions, SpaceWindows& spaces);

    void minimizeTaskWindow(const RunningAppItem& task);
    void hideTaskWindow(const RunningAppItem& task);
    void maximizeTaskWindow(const RunningAppItem& task);
    void unmaximizeTaskWindow(const RunningAppItem& task);
    bool showDesktopWorkspace(std::function<void()> completion);
    void hideApplicationsInWorkspace(const ManagedWorkspaceTask& workspace);
    void hideWorkspaceApplications(const std::optional<PidSet>& processes);

    // Hides or minimizes an application and some of its windows the way `hideAllUsing` says.
    void applyHideRule(qint32 pid, const platform::AXElementList& windows);

private:
    void resizeToVisibleFrame(const RunningAppItem& task, double fraction);
    void afterResize(const RunningAppItem& task);
    void hideInWorkspace(const ManagedWorkspaceTask& workspace, const std::optional<PidSet>& processes);

    AppModel& model_;
    platform::Platform& platform_;
    Refreshing& refreshes_;
    RefreshCycle& cycle_;
    AccessibilityAccess& access_;
    TaskActivation& activation_;
    RecentWindows& recent_;
    ActionRefresh& actionRefresh_;
    Permissions& permissions_;
    SpaceWindows& spaces_;
    platform::ScopedTimer showDesktopTimer_;
};

} // namespace deze::tracking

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

class Tracking;

// Minimizing, hiding and resizing one task's window, and hiding the applications of the other
// workspaces when the user goes to the desktop. Main thread only.
class WindowActions {
public:
    explicit WindowActions(Tracking& tracking);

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

    Tracking& tracking_;
    AppModel& model_;
    platform::Platform& platform_;
    platform::ScopedTimer showDesktopTimer_;
};

} // namespace deze::tracking

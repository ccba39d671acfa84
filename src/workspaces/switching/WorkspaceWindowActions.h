/*
 * Declares the object that raises a window of a workspace or quits its applications. It keeps
 * references to the services it is built with, so they must outlive it.
 */
#pragma once

#include "model/StateTypes.h"
#include "platform/Accessibility.h"
#include "workspaces/timers/Deferred.h"

#include <optional>

namespace deze {
class AppModel;
}
namespace deze::platform {
class Workspace;
}
namespace deze::shell {
class Alerts;
}
namespace deze::tracking {
class Tracking;
}

namespace deze::workspaces {

class SpaceWindows;

// Acting on what lives on one workspace's Space: bringing its first suitable window to the front,
// and quitting its applications after the user agrees.
class WorkspaceWindowActions {
public:
    WorkspaceWindowActions(const AppModel& model, platform::Accessibility& accessibility,
        platform::Workspace& workspace, platform::Scheduler& scheduler, shell::Alerts& alerts,
        tracking::Tracking& tracking, SpaceWindows& spaceWindows)
        : model_(model),
          accessibility_(accessibility),
          workspace_(workspace),
          alerts_(alerts),
          tracking_(tracking),
          spaceWindows_(spaceWindows),
          deferred_(scheduler)
    { }

    // Returns the window it raised, or nothing when the permission is missing, the Space has no
    // window numbers or no window suits.
    std::optional<platform::AXElement> activateWindowOnWorkspace(const ManagedWorkspaceTask& workspace);
    void confirmQuitWorkspaceApplications(const ManagedWorkspaceTask& workspace);
    // Quits without asking; `confirmQuitWorkspaceApplications` puts the question first.
    void quitWorkspaceApplications(const ManagedWorkspaceTask& workspace);

private:
    const AppModel& model_;
    platform::Accessibility& accessibility_;
    platform::Workspace& workspace_;
    shell::Alerts& alerts_;
    tracking::Tracking& tracking_;
    SpaceWindows& spaceWindows_;
    // Declared last and so destroyed first: a refresh still pending then can't reach the members
    // above.
    Deferred deferred_;
};

} // namespace deze::workspaces

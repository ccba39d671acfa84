#pragma once

#include "model/StateTypes.h"
#include "platform/Accessibility.h"
#include "workspaces/bulk/BulkCloseScope.h"
#include "workspaces/closing/CloseVerificationTarget.h"

#include <QString>

#include <memory>
#include <optional>

namespace deze {
class AppModel;
}
namespace deze::platform {
struct Platform;
}
namespace deze::shell {
class Alerts;
}
namespace deze::tracking {
class Tracking;
}

namespace deze::workspaces {

class WindowOperations;
class SpaceWindows;
class WorkspaceTaskList;

// One application as the Start Menu's running-applications list shows it.
struct StartMenuRunningApplication {
    qint32 processIdentifier = 0;
    QString name;
    std::optional<QString> bundleIdentifier;
};

// Closing many things at once: every window, the full-screen workspaces, everything, or quitting
// every application; of the given processes, or of all.
class BulkClose {
public:
    // The window operations carry the sibling close steps: the guard, the closes of tasks and
    // workspaces, the verification and the file manager restart.
    BulkClose(WindowOperations& ops, const AppModel& model, platform::Platform& platform,
        shell::Alerts& alerts, tracking::Tracking& tracking, SpaceWindows& spaceWindows,
        WorkspaceTaskList& list)
        : ops_(ops),
          model_(model),
          platform_(platform),
          alerts_(alerts),
          tracking_(tracking),
          spaceWindows_(spaceWindows),
          list_(list)
    { }

    void confirmBulkCloseOperation(BulkCloseScope scope, const std::optional<PidSet>& filter);
    void performBulkCloseOperation(BulkCloseScope scope, const std::optional<PidSet>& filter);
    void closeTabsOfProcesses(const PidSet& processes);
    void closeAllTabs();
    void pressCloseInFullScreenWorkspaces(const std::optional<PidSet>& filter);

    // The Start Menu's services that the scopes lean on.
    QList<StartMenuRunningApplication> startMenuRunningApplications();
    bool quitSelectedRunningApplications(
        const QList<StartMenuRunningApplication>& apps, bool quit, bool everything);

private:
    bool busyForSelected();
    void pressWindowsOf(const std::optional<PidSet>& filter);
    void pressWindow(const platform::AXElement& window, bool finder);
    QList<CloseVerificationTarget> workspaceTargets(const PidSet* processes);
    PidSet finderPIDs();

    WindowOperations& ops_;
    const AppModel& model_;
    platform::Platform& platform_;
    shell::Alerts& alerts_;
    tracking::Tracking& tracking_;
    SpaceWindows& spaceWindows_;
    WorkspaceTaskList& list_;
    // Show Desktop's callback may come after this is gone.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace deze::workspaces

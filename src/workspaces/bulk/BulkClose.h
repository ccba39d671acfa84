#pragma once

#include "model/StateTypes.h"
#include "platform/Accessibility.h"
#include "platform/Workspace.h"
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

    friend bool operator==(const StartMenuRunningApplication&, const StartMenuRunningApplication&) = default;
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

    // The regular applications that run now, this program left out, sorted by name; read afresh.
    QList<StartMenuRunningApplication> startMenuRunningApplications();
    // Asks, then quits the listed applications that still run as listed; the file manager and the
    // process that draws the desktop are never quit, their windows are closed. True when confirmed.
    bool quitSelectedRunningApplications(
        const QList<StartMenuRunningApplication>& apps, bool quit, bool everything);
    // One row's quit, after asking. True when it was asked to quit or its windows were closed.
    bool quitStartMenuRunningApplication(const StartMenuRunningApplication& application);
    // The regular application that runs under the id, when it is still the one listed: a given
    // bundle identifier must match (the id may have been reused); without one it must have none.
    std::optional<platform::RunningApplication> liveRunningApplication(
        qint32 processIdentifier, const std::optional<QString>& bundleIdentifier);
    // Presses the close button of each titled window of the file manager or the desktop's process;
    // the process keeps running. False when the application is neither.
    bool closeFinderWindows(qint32 processIdentifier, const std::optional<QString>& bundleIdentifier);
    // The processes that own a desktop window (on Linux they stand for the file manager's desktop).
    PidSet desktopProcesses();

private:
    bool busyForSelected();
    void pressWindowsOf(const std::optional<PidSet>& filter);
    void pressWindow(const platform::AXElement& window, bool finder);
    QList<CloseVerificationTarget> workspaceTargets(const PidSet* processes);
    PidSet finderPIDs();
    bool keepsRunning(const platform::RunningApplication& app, const PidSet& desktop) const;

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

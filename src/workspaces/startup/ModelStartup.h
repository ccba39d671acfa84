#pragma once

#include "model/StateTypes.h"
#include "platform/Scheduler.h"
#include "workspaces/timers/Deferred.h"

#include <QMetaObject>
#include <QString>

#include <vector>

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

class RefreshTimers;
class WorkspaceTaskList;
class WorkspaceStateTables;
class SpaceSwitcher;
class PermissionSetupFlags;

// The model's start-up: the icon migration, the permission check, the system observers and the
// start-up refresh that waits for the Accessibility permission. Also the reactions to the
// observed events and the removal of one process's tasks.
class ModelStartup {
public:
    // `legacyPermissionReset`: the permission flow is the older one whatever the settings say.
    // `permissionSetup`: the onboarding's flags; none: its window is never pending.
    ModelStartup(AppModel& model, platform::Platform& platform, tracking::Tracking& tracking,
        RefreshTimers& timers, WorkspaceTaskList& list, WorkspaceStateTables& states, SpaceSwitcher& switcher,
        bool legacyPermissionReset, PermissionSetupFlags* permissionSetup = nullptr);
    ~ModelStartup();

    void startModelObservers();
    void stop();
    void removeTasksOfProcess(qint32 pid);
    // Those of every process in `pids`, in one change of each list and one save.
    void removeTasksOfProcesses(const PidSet& pids);
    void updateInactiveReason(const QString& reason, bool inactive);
    bool observersRegistered() const { return !observers_.empty(); }
    // Why the system counts as inactive (the display sleeps, the session is not active…).
    const StringSet& inactiveReasons() const { return inactiveReasons_; }
    // The Accessibility permission was missing when the observers started.
    bool accessibilityWasMissingAtStartup() const { return accessibilityWasMissing_; }

private:
    void migrateQuicklyLaunchLocalIcons();
    void requestAccessibilityAtStartup();
    bool usesOlderPermissionFlow();
    void registerObservers();
    void handleWorkspaceApplicationNotification(bool activated, const PidSet& terminatedPids);
    void handleActiveSpaceChange();
    void restoreLastGoodDesktopTasks();
    // `atStart`: in startModelObservers itself, where a permission already there refreshes at once.
    void runStartupRefresh(bool atStart);
    void runFirstFullRefresh();
    void disconnectObservers();

    AppModel& model_;
    platform::Platform& platform_;
    tracking::Tracking& tracking_;
    RefreshTimers& timers_;
    WorkspaceTaskList& list_;
    WorkspaceStateTables& states_;
    SpaceSwitcher& switcher_;
    bool legacyPermissionReset_;
    PermissionSetupFlags* permissionSetup_;
    Deferred deferred_;
    StringSet inactiveReasons_;
    PidSet endedPids_; // told ended, their tasks not yet removed
    bool endedPending_ = false;
    bool accessibilityWasMissing_ = false;
    std::vector<QMetaObject::Connection> observers_;
    std::vector<QMetaObject::Connection> sessionObservers_;
    platform::ScopedTimer startupRefreshTask_;
};

} // namespace deze::workspaces

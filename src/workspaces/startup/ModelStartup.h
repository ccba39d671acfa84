#pragma once

#include "platform/Scheduler.h"

#include <QMetaObject>
#include <QString>

#include <vector>

namespace deze::workspaces {

class Workspaces;

// The model's start-up: the icon migration, the permission check, the system observers and the
// start-up refresh that waits for the Accessibility permission. Also the reactions to the
// observed events and the removal of one process's tasks.
class ModelStartup {
public:
    explicit ModelStartup(Workspaces& workspaces) : ws_(workspaces) { }
    ~ModelStartup();

    void startModelObservers();
    void stop();
    void removeTasksOfProcess(qint32 pid);
    void updateInactiveReason(const QString& reason, bool inactive);
    bool observersRegistered() const { return !observers_.empty(); }

private:
    void migrateQuicklyLaunchLocalIcons();
    void requestAccessibilityAtStartup();
    bool usesOlderPermissionFlow();
    void registerObservers();
    void handleWorkspaceApplicationNotification(bool activated, std::optional<qint32> terminatedPid);
    void handleActiveSpaceChange();
    void restoreLastGoodDesktopTasks();
    void runStartupRefresh();
    void disconnectObservers();

    Workspaces& ws_;
    std::vector<QMetaObject::Connection> observers_;
    std::vector<QMetaObject::Connection> sessionObservers_;
    platform::ScopedTimer startupRefreshTask_;
};

} // namespace deze::workspaces

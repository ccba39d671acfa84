/*
 * Connects the task button interface to the live tracking and workspaces objects through plain
 * overrides. Removing one of them still compiles when the base class answers that operation, so
 * the button would then quietly get the base's answer instead of reaching tracking or the
 * workspaces.
 */
#pragma once

#include "taskbar/TaskActions.h"

namespace deze::tracking {
// A forward declaration is enough because only references are stored here; the full types are
// needed just where the calls are made.
class Tracking;
}
namespace deze::workspaces {
class Workspaces;
}

namespace deze {

// The task buttons' operations carried out by window tracking and the workspaces. An operation
// that neither provides yet keeps the logging stand-in's answer.
class TrackingTaskActions final : public UnwiredTaskActions {
public:
    // Only binds the two references; neither object is called during construction.
    TrackingTaskActions(tracking::Tracking& tracking, workspaces::Workspaces& workspaces);

    // The caller supplies `currentIsNonDesktop`; it is not checked against
    // isCurrentWorkspaceNonDesktop() here, so it should be read shortly before the call.
    void activateRunningAppItem(const RunningAppItem& task, bool currentIsNonDesktop) override;
    bool isCurrentWorkspaceNonDesktop() override;
    void openWorkspace(const ManagedWorkspaceTask& workspace) override;
    void confirmQuitWorkspaceApplications(const ManagedWorkspaceTask& workspace) override;
    void toggleWindowFullscreen(const RunningAppItem& task) override;
    QList<RunningAppGroup> customTaskGroups() override;
    void createCustomGroup(const TaskList& tasks) override;
    void addTasksToCustomGroup(const TaskList& tasks, const RunningAppGroup& group) override;
    // `key` names the entry that moves and `targetID` the one it lands beside; both are strings,
    // so the compiler does not notice a swap.
    void moveTaskEntry(const QString& key, const QString& targetID, bool after) override;
    void moveTaskEntryToEnd(const QString& key, bool toFront) override;
    std::optional<platform::AXElementList> copyAXWindows(qint32 pid) override;
    void raiseAXWindow(const platform::AXElement& window, qint32 pid) override;
    void scheduleActionRefresh() override;
    void closeWindowItem(const RunningAppItem& task) override;
    void confirmCloseTaskGroup(const RunningAppItem& task) override;
    void hideOrMinimizeApplicationItem(const RunningAppItem& task) override;
    void maximizeWindowItem(const RunningAppItem& task) override;
    void unmaximizeWindowItem(const RunningAppItem& task) override;
    void closeWorkspace(const ManagedWorkspaceTask& workspace) override;
    // `scope` is a bare integer that is passed on without a range check.
    void confirmBulkCloseOperation(int scope, const std::optional<QSet<qint32>>& processIdentifiers) override;
    void toggleTaskTitleVisibility(const RunningAppItem& task) override;
    void openNewWindowOfApplication(const std::optional<QString>& bundleIdentifier, qint32 pid) override;
    void openNewTabOfApplication(const TaskList& tasks, qint32 pid) override;
    bool isPreviousTaskEntry(const RunningAppItem& task) override;
    RunningAppItem makeWorkspaceTaskItem(const ManagedWorkspaceTask& workspace) override;
    void addStartFavorite(const StartFavorite& favorite) override;
    void showPermissionSetup(bool reset) override;
    void saveAllSettings() override;
    void suspendRefreshForTaskResize() override;
    void rescheduleRefreshTimers() override;
    // The four flags have no defaults in this override, so a call through this type spells out
    // each one, in this order.
    void refreshRunningApps(
        bool forceBadgeScan, bool allowSkipUnchanged, bool dirtyOnly, bool publish) override;
    void desktopScanDidRefresh() override;
    void setLiveTabColor(const QString& id, const std::optional<QString>& name) override;
    QImage workspaceIcon() override;
    void switchToManagedWorkspace(const ManagedWorkspaceTask& workspace) override;
    void openMissionControl() override;
    void placeWorkspacesForDesktopBehavior() override;
    void reapplyTaskbarState() override;

private:
    // Both objects are borrowed and must outlive this one. Reference members also mean that it
    // cannot be assigned to.
    tracking::Tracking& tracking_;
    workspaces::Workspaces& workspaces_;
};

} // namespace deze

#pragma once

#include "model/LauncherRecords.h"
#include "model/StateTypes.h"
#include "model/TaskRecords.h"
#include "platform/Accessibility.h"

#include <QSet>

#include <optional>

namespace deze {

// What the task buttons and their menus ask of window tracking and workspaces. The composition
// root implements it with those components; tests record the calls.
class TaskActions {
public:
    virtual ~TaskActions() = default;

    // Closes in bulk after asking: 0 ordinary windows, 1 workspaces, 2 everything, 3 quit the
    // applications; of the given processes, or of all when there are none.
    virtual void confirmBulkCloseOperation(int scope, const std::optional<QSet<qint32>>& processIdentifiers)
        = 0;

    // Brings the task's window forward; `currentIsNonDesktop` keeps an active one from minimizing.
    virtual void activateRunningAppItem(const RunningAppItem& task, bool currentIsNonDesktop) = 0;
    // The current Space is a full-screen workspace.
    virtual bool isCurrentWorkspaceNonDesktop() = 0;
    // Switches to the workspace.
    virtual void openWorkspace(const ManagedWorkspaceTask& workspace) = 0;
    // Closes the workspace's full-screen windows.
    virtual void closeWorkspace(const ManagedWorkspaceTask& workspace) = 0;
    // Asks, then quits the workspace's applications.
    virtual void confirmQuitWorkspaceApplications(const ManagedWorkspaceTask& workspace) = 0;
    // Toggles the workspace's window out of or into full screen.
    virtual void toggleWorkspaceFullscreen(const ManagedWorkspaceTask& workspace) = 0;
    // Closes one window.
    virtual void closeWindowItem(const RunningAppItem& task) = 0;
    // Asks, then terminates the task's application and closes its group's windows.
    virtual void confirmCloseTaskGroup(const RunningAppItem& task) = 0;
    // Hides or minimizes the window, as the settings say.
    virtual void hideOrMinimizeApplicationItem(const RunningAppItem& task) = 0;
    // Fills the screen with the window, and back.
    virtual void maximizeWindowItem(const RunningAppItem& task) = 0;
    virtual void unmaximizeWindowItem(const RunningAppItem& task) = 0;
    // Toggles the window's full screen.
    virtual void toggleWindowFullscreen(const RunningAppItem& task) = 0;
    // Custom groups.
    virtual QList<RunningAppGroup> customTaskGroups() = 0;
    virtual void createCustomGroup(const TaskList& tasks) = 0;
    virtual void addTasksToCustomGroup(const TaskList& tasks, const RunningAppGroup& group) = 0;
    virtual void moveTaskToParentGroup(const RunningAppItem& task) = 0;
    virtual void restoreTaskParentGroup(const RunningAppItem& task) = 0;
    // Task order: beside the target entry, or at either end.
    virtual void moveTaskEntry(const QString& key, const QString& targetID, bool after) = 0;
    virtual void moveTaskEntryToEnd(const QString& key, bool toFront) = 0;
    // The task was the previously active one.
    virtual bool isPreviousTaskEntry(const RunningAppItem& task) = 0;
    // Tab colours: the temporary one of a tab or of an application's tabs, the stored defaults.
    virtual std::optional<QString> effectiveTaskColorName(
        const QString& id, const std::optional<QString>& bundleIdentifier)
        = 0;
    virtual void setLiveTabColor(const QString& id, const std::optional<QString>& name) = 0;
    virtual void setLiveTabColorForApplication(
        const std::optional<QString>& name, const QString& bundleIdentifier)
        = 0;
    virtual void setDefaultAppColor(
        const QString& bundleIdentifier, const std::optional<QString>& name, const QStringList& taskIDs)
        = 0;
    virtual void setWorkspaceTaskDefaultColor(
        const ManagedWorkspaceTask& workspace, const std::optional<QString>& name)
        = 0;
    virtual void restoreDefaultAppColor(const QString& bundleIdentifier, const QStringList& taskIDs) = 0;
    // Shows or hides the task's title.
    virtual void toggleTaskTitleVisibility(const RunningAppItem& task) = 0;
    // New window or tab of the application.
    virtual void openNewWindowOfApplication(const std::optional<QString>& bundleIdentifier, qint32 pid) = 0;
    virtual void openNewTabOfApplication(const TaskList& tasks, qint32 pid) = 0;
    // The application's windows through Accessibility; none when they cannot be read.
    virtual std::optional<platform::AXElementList> copyAXWindows(qint32 pid) = 0;
    virtual void raiseAXWindow(const platform::AXElement& window, qint32 pid) = 0;
    virtual void scheduleActionRefresh() = 0;
    // Adds the application to the Start Menu's favourites.
    virtual void addStartFavorite(const StartFavorite& favorite) = 0;
    // The task that stands for a workspace in groups.
    virtual RunningAppItem makeWorkspaceTaskItem(const ManagedWorkspaceTask& workspace) = 0;
    // Opens the settings window at the highlighted search entry.
    virtual void openSettingsHighlighting(const QString& searchKey) = 0;
    // Opens the settings window's application colours.
    virtual void openApplicationColorsThroughSettings() = 0;
    // The program's own windows as tasks: settings, its panel toggle, the package editor, the
    // permission window, and closing the settings and tools windows.
    virtual void showSettings() = 0;
    virtual bool toggleSettingsPanelFromTaskbar() = 0;
    virtual void openPackageEditor() = 0;
    virtual void showPermissionSetup(bool reset) = 0;
    virtual void hideToolsSettingsPanel() = 0;
    // Saves every setting now.
    virtual void saveAllSettings() = 0;
    // The refresh while a tab is resized: it stands still from the press, then the timers start
    // again and one refresh runs.
    virtual void suspendRefreshForTaskResize() = 0;
    virtual void rescheduleRefreshTimers() = 0;
    virtual void refreshRunningApps(
        bool forceBadgeScan, bool allowSkipUnchanged, bool dirtyOnly, bool publish)
        = 0;
    virtual void desktopScanDidRefresh() = 0;
    // The workspaces group: its icon, the switch to one workspace, the overview of all, the
    // placement of windows after the display behaviour changed, and the rebuild of every list.
    virtual QImage workspaceIcon() = 0;
    virtual void switchToManagedWorkspace(const ManagedWorkspaceTask& workspace) = 0;
    virtual void openMissionControl() = 0;
    virtual void placeWorkspacesForDesktopBehavior() = 0;
    virtual void reapplyTaskbarState() = 0;
};

// Stands in until tracking and workspaces provide the operations: each call logs one debug line.
class UnwiredTaskActions : public TaskActions {
public:
    void confirmBulkCloseOperation(int scope, const std::optional<QSet<qint32>>& processIdentifiers) override;
    void activateRunningAppItem(const RunningAppItem& task, bool currentIsNonDesktop) override;
    bool isCurrentWorkspaceNonDesktop() override;
    void openWorkspace(const ManagedWorkspaceTask& workspace) override;
    void closeWorkspace(const ManagedWorkspaceTask& workspace) override;
    void confirmQuitWorkspaceApplications(const ManagedWorkspaceTask& workspace) override;
    void toggleWorkspaceFullscreen(const ManagedWorkspaceTask& workspace) override;
    void closeWindowItem(const RunningAppItem& task) override;
    void confirmCloseTaskGroup(const RunningAppItem& task) override;
    void hideOrMinimizeApplicationItem(const RunningAppItem& task) override;
    void maximizeWindowItem(const RunningAppItem& task) override;
    void unmaximizeWindowItem(const RunningAppItem& task) override;
    void toggleWindowFullscreen(const RunningAppItem& task) override;
    QList<RunningAppGroup> customTaskGroups() override;
    void createCustomGroup(const TaskList& tasks) override;
    void addTasksToCustomGroup(const TaskList& tasks, const RunningAppGroup& group) override;
    void moveTaskToParentGroup(const RunningAppItem& task) override;
    void restoreTaskParentGroup(const RunningAppItem& task) override;
    void moveTaskEntry(const QString& key, const QString& targetID, bool after) override;
    void moveTaskEntryToEnd(const QString& key, bool toFront) override;
    bool isPreviousTaskEntry(const RunningAppItem& task) override;
    std::optional<QString> effectiveTaskColorName(
        const QString& id, const std::optional<QString>& bundleIdentifier) override;
    void setLiveTabColor(const QString& id, const std::optional<QString>& name) override;
    void setLiveTabColorForApplication(
        const std::optional<QString>& name, const QString& bundleIdentifier) override;
    void setDefaultAppColor(const QString& bundleIdentifier, const std::optional<QString>& name,
        const QStringList& taskIDs) override;
    void setWorkspaceTaskDefaultColor(
        const ManagedWorkspaceTask& workspace, const std::optional<QString>& name) override;
    void restoreDefaultAppColor(const QString& bundleIdentifier, const QStringList& taskIDs) override;
    void toggleTaskTitleVisibility(const RunningAppItem& task) override;
    void openNewWindowOfApplication(const std::optional<QString>& bundleIdentifier, qint32 pid) override;
    void openNewTabOfApplication(const TaskList& tasks, qint32 pid) override;
    std::optional<platform::AXElementList> copyAXWindows(qint32 pid) override;
    void raiseAXWindow(const platform::AXElement& window, qint32 pid) override;
    void scheduleActionRefresh() override;
    void addStartFavorite(const StartFavorite& favorite) override;
    RunningAppItem makeWorkspaceTaskItem(const ManagedWorkspaceTask& workspace) override;
    void openSettingsHighlighting(const QString& searchKey) override;
    void openApplicationColorsThroughSettings() override;
    void showSettings() override;
    bool toggleSettingsPanelFromTaskbar() override;
    void openPackageEditor() override;
    void showPermissionSetup(bool reset) override;
    void hideToolsSettingsPanel() override;
    void saveAllSettings() override;
    void suspendRefreshForTaskResize() override;
    void rescheduleRefreshTimers() override;
    void refreshRunningApps(
        bool forceBadgeScan, bool allowSkipUnchanged, bool dirtyOnly, bool publish) override;
    void desktopScanDidRefresh() override;
    QImage workspaceIcon() override;
    void switchToManagedWorkspace(const ManagedWorkspaceTask& workspace) override;
    void openMissionControl() override;
    void placeWorkspacesForDesktopBehavior() override;
    void reapplyTaskbarState() override;
};

} // namespace deze

#pragma once

#include "model/StateTypes.h"
#include "workspaces/bulk/BulkCloseScope.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

#include <optional>

namespace deze::taskbar {

// What a task button does to the window (or the program's own tab) it shows.
enum class TaskCommand {
    Activate, // brings it forward; an active one minimizes, except from a full-screen workspace
    Close,
    Quit, // asks, then quits the application and closes its group's windows
    HideOrMinimize, // as the settings say
    Maximize,
    Unmaximize,
    ToggleFullScreen,
    ToggleTitle,
    NewGroup, // a new custom group of the task
    MoveToParentGroup, // into its application's group, asking when there is none yet
    RestoreParentGroup, // the application's default grouping again
    AddToFavorites, // the application among the Start Menu's favourites
    NewWindow, // of its application
    NewTab,
    OpenApplication, // un-minimizes and raises its windows, then activates the application
};

// What a workspace's tab or menu does to the workspace.
enum class WorkspaceCommand {
    Open,
    SwitchTo,
    Close, // its full-screen windows
    QuitApplications, // asks first
    Unfullscreen,
    RemoveFromGroup, // out of its custom group and of automatic grouping
    ConfirmClose, // asks, then closes its full-screen windows
    PromptCustomTitle, // asks for a temporary title
};

// What a workspace's row in the workspace list shows beyond the workspace itself.
struct WorkspaceRowLook {
    // The running application the workspace is named after, and its icon.
    std::optional<QString> applicationName;
    std::optional<QImage> applicationIcon;
    // The tab colour it shows, and where the default-colour picker starts.
    std::optional<QString> colorName;
    std::optional<QString> defaultColorName;
};

// What a group tab's menus do to the whole group.
enum class GroupCommand {
    NewGroup, // a new custom group of all its windows
    ToggleTitle, // the tab's title shown or hidden, kept for the group
    HideOrMinimize, // each window as the settings say, from the desktop workspace
    CloseCustomGroup, // every window of a custom group, the group gone (the user was asked already)
};

// What the bar's own controls do.
enum class TaskbarCommand {
    Reapply, // the current task list and layout again
    Rebuild, // every list from scratch
    HideAllWindows,
    HideAllApplications,
    ShowDesktop, // switching to the desktop workspace first where workspaces are in use
    PlaceWorkspacesForDesktopBehavior, // after the workspace display behaviour changed
    OpenMissionControl,
    SaveSettings,
    ShowPermissionSetup,
    ConfirmQuit,
    OpenNotificationCenter, // the system's notification list, where the desktop has one
    CloseEverything, // asks, then closes every regular application's windows and workspaces
};

// How the bar steers the refresh cycle around its own gestures.
enum class RefreshCommand {
    SuspendForTaskResize, // from the press on a tab's resize handle
    ResumeAfterTaskResize, // the timers again and one publishing refresh
    RescheduleTimers,
    RestartBackgroundTimer, // the hidden taskbar's timer only
    SuspendForTaskbarDrag, // from the start of a drag of a tab
};

// What the taskbar's rows and buttons ask of window tracking and the workspaces: the entries to
// show and the commands the user gives. The program's composition implements it over those
// components; the taskbar's tests record it.
class TaskCommands {
public:
    virtual ~TaskCommands() = default;

    // --- what the bar shows ---
    // The running tasks plus the workspace items the workspace settings select.
    virtual TaskList allTaskItems() = 0;
    // The slots of the task row, grouped when `grouping`, in the task order.
    virtual QList<TaskbarEntry> taskbarEntries(bool grouping) = 0;
    // The single "workspace-group" entry while the full workspace menu is on and two or more
    // workspaces are managed; else none.
    virtual QList<TaskbarEntry> workspaceGroupEntries() = 0;
    // The All Windows group while its tab is on and any window shows.
    virtual std::optional<RunningAppGroup> allWindowsGroup() = 0;

    // --- what a button shows ---
    virtual QList<RunningAppGroup> customTaskGroups() = 0;
    // The task that stands for a workspace in groups.
    virtual RunningAppItem workspaceTaskItem(const ManagedWorkspaceTask& workspace) = 0;
    // The task was the previously active one.
    virtual bool isPreviousTaskEntry(const RunningAppItem& task) = 0;
    virtual QImage workspaceIcon() = 0;
    // Names the workspace symbol's look: the same key, the same picture.
    virtual QString workspaceIconKey() = 0;
    virtual WorkspaceRowLook workspaceRowLook(const ManagedWorkspaceTask& workspace) = 0;
    // The custom notification badge image; null when none is set.
    virtual QImage customBadgeImage() = 0;
    // The image behind the bar: the theme's, unless the machine's speed turns it off.
    virtual std::optional<QImage> taskbarBackgroundImage() = 0;
    // The theme's picture for every custom group's icon; null when the theme has none.
    virtual QImage customGroupIconImage() = 0;
    // The hue of a custom group's own glyph, chosen once and kept.
    virtual double customGroupIconHue(const QString& groupID) = 0;

    // --- what the user asks ---
    virtual void run(TaskCommand command, const RunningAppItem& task) = 0;
    virtual void run(WorkspaceCommand command, const ManagedWorkspaceTask& workspace) = 0;
    virtual void run(GroupCommand command, const RunningAppGroup& group) = 0;
    virtual void run(TaskbarCommand command) = 0;
    virtual void run(RefreshCommand command) = 0;
    // Reads these processes' windows again (they still show loading dots), published at once.
    virtual void rescanProcesses(const PidSet& processes) = 0;
    // A group's window list opened or closed: the taskbar stays while any is open.
    virtual void setGroupedListOpen(bool open, const QString& groupID) = 0;
    // Closes the group's windows as given (the user was asked already).
    virtual void closeGroupWindows(const RunningAppGroup& group) = 0;
    // Each of the group's windows a tab of its own, out of custom and automatic grouping; without
    // titles each also hides its title and takes a colour of its own.
    virtual void ungroupWindows(const RunningAppGroup& group, bool titles) = 0;
    // Minimizes each of the group's windows (the permission set-up opens without the permission).
    virtual void minimizeGroupWindows(const RunningAppGroup& group) = 0;
    // A custom group's name as typed (empty too), under its key, and the groups saved.
    virtual void setCustomGroupName(const QString& key, const QString& name) = 0;
    // A custom group's glyph under its key, and the groups saved.
    virtual void setCustomGroupIcon(const QString& key, const QString& glyph) = 0;
    // The custom group's own glyph takes the next hue.
    virtual void advanceCustomGroupIconHue(const QString& groupID) = 0;
    // One close operation for exactly these windows of a list, to start once the user agreed;
    // none when it is refused (another still runs, or the permission is missing: told already).
    virtual std::function<void()> prepareSelectedWindowsClose(const TaskList& windows) = 0;
    virtual void addToCustomGroup(const TaskList& tasks, const RunningAppGroup& group) = 0;
    // A dragged entry (a task, "group::" or "groupwindow::" key) dropped into a group's tab joins
    // it; dropped into a window's tab, the two form a new custom group.
    virtual void groupDroppedEntryIntoGroup(const QString& dragged, const RunningAppGroup& group) = 0;
    virtual void groupDroppedEntryWithTask(const QString& dragged, const QString& targetTaskID) = 0;
    // The task order: beside the target entry, at either end, or dropped where it stood.
    virtual void moveTaskEntry(const QString& key, const QString& target, bool after) = 0;
    virtual void moveTaskEntryToEnd(const QString& key, bool toFront) = 0;
    // A workspace's tab forced among the host's tasks (the desktop's, for a desktop host).
    virtual void moveWorkspaceTask(const ManagedWorkspaceTask& task, const ManagedWorkspaceTask& host) = 0;
    virtual void dropTaskEntry(const QString& key, const QString& target) = 0;
    // Brings forward the application that asks for attention.
    virtual void activateApplicationForTask(const AttentionAppItem& item) = 0;
    // Asks, then closes in bulk; of the given processes, or of all when there are none.
    virtual void confirmBulkClose(workspaces::BulkCloseScope scope, const std::optional<PidSet>& processes)
        = 0;
    // A tab's temporary colour, or that of every tab of an application; none clears it.
    virtual void setTabColor(const QString& id, const std::optional<QString>& name) = 0;
    virtual void setApplicationTabColor(const QString& bundleIdentifier, const std::optional<QString>& name)
        = 0;
    // The stored default colours: an application's (releasing the given tabs' temporary colours),
    // its built-in recommendation, a workspace's.
    virtual void setApplicationDefaultColor(const QString& bundleIdentifier,
        const std::optional<QString>& name, const QStringList& releasedTaskIDs)
        = 0;
    virtual void restoreApplicationDefaultColor(
        const QString& bundleIdentifier, const QStringList& releasedTaskIDs)
        = 0;
    virtual void setWorkspaceDefaultColor(
        const ManagedWorkspaceTask& workspace, const std::optional<QString>& name)
        = 0;
};

} // namespace deze::taskbar

/*
 * Carries out the taskbar's commands by passing each one to the component that owns the operation:
 * tracking, the workspaces, their window operations, the colours or the model. Queries return the
 * owner's answer, and the run overloads choose the operation by a switch over the command. A few
 * methods do more than pass a call on: they merge a change into a stored map, fill in a favourite
 * or a row's look, gather the processes to close, or put several refresh calls in order. No state
 * is kept here besides the references to the owners, so every call sees their current state.
 */
#include "app/ComponentTaskCommands.h"

#include "appearance/AppColors.h"
#include "model/AppModel.h"
#include "model/EntryId.h"
#include "tracking/Tracking.h"
#include "tracking/accessibility/ApplicationObservers.h"
#include "tracking/actions/PermissionController.h"
#include "tracking/actions/Permissions.h"
#include "tracking/actions/TaskActivation.h"
#include "tracking/actions/WindowActions.h"
#include "tracking/grouping/CustomGroups.h"
#include "tracking/grouping/TabTitles.h"
#include "tracking/grouping/TaskGroups.h"
#include "tracking/icons/AppIcons.h"
#include "tracking/icons/ImageRoutines.h"
#include "tracking/icons/WorkspaceIcons.h"
#include "tracking/order/ArrangementReset.h"
#include "appearance/LiveTabColors.h"
#include "tracking/order/TaskOrder.h"
#include "tracking/order/WorkspaceTaskItems.h"
#include "tracking/refresh/TaskbarRefreshes.h"
#include "tracking/spaces/WorkspaceTitles.h"
#include "tracking/utilities/Periphery.h"
#include "workspaces/WindowOperations.h"
#include "workspaces/Workspaces.h"
#include "workspaces/actions/WindowAppActions.h"
#include "workspaces/bulk/BulkClose.h"

using namespace Qt::StringLiterals;

namespace deze::app {

using taskbar::RefreshCommand;
using taskbar::TaskbarCommand;
using taskbar::TaskCommand;
using taskbar::WorkspaceCommand;

// Keeps references and a plain pointer and owns nothing, so all the components must outlive this
// object. `alerts` may be null.
ComponentTaskCommands::ComponentTaskCommands(AppModel& model, tracking::Tracking& tracking,
    workspaces::Workspaces& workspaces, workspaces::WindowOperations& windows, appearance::AppColors& colors,
    shell::Alerts* alerts)
    : model_(model), tracking_(tracking), workspaces_(workspaces), windows_(windows), colors_(colors), alerts_(alerts)
{ }

TaskList ComponentTaskCommands::allTaskItems()
{
    return tracking_.taskGroups().allTaskItems();
}

QList<TaskbarEntry> ComponentTaskCommands::taskbarEntries(bool grouping)
{
    // Takes two owners: tracking forms the groups, and the workspaces then put them in task order.
    return workspaces_.sortTaskbarEntriesByTaskOrder(tracking_.taskGroups().taskbarGroups(grouping, true));
}

QList<TaskbarEntry> ComponentTaskCommands::workspaceGroupEntries()
{
    return workspaces_.workspaceGroupEntries();
}

std::optional<RunningAppGroup> ComponentTaskCommands::allWindowsGroup()
{
    return tracking_.periphery().allWindows.allWindowsGroup();
}

QList<RunningAppGroup> ComponentTaskCommands::customTaskGroups()
{
    return tracking_.taskGroups().customTaskGroups();
}

RunningAppItem ComponentTaskCommands::workspaceTaskItem(const ManagedWorkspaceTask& workspace)
{
    return tracking_.workspaceTaskItems().makeWorkspaceTaskItem(workspace);
}

bool ComponentTaskCommands::isPreviousTaskEntry(const RunningAppItem& task)
{
    return tracking_.tabTitles().isPreviousTaskEntry(task);
}

QImage ComponentTaskCommands::workspaceIcon()
{
    return tracking_.workspaceIcons().workspaceIcon();
}

QString ComponentTaskCommands::workspaceIconKey()
{
    return tracking_.workspaceIcons().workspaceIconKey();
}

taskbar::WorkspaceRowLook ComponentTaskCommands::workspaceRowLook(const ManagedWorkspaceTask& workspace)
{
    taskbar::WorkspaceRowLook look;
    // The name is set only when a running application is found and its name is not empty;
    // otherwise the look keeps its own default for that field.
    if (const auto app = workspaces_.runningApplicationForWorkspace(workspace); app && !app->localizedName.isEmpty())
        look.applicationName = app->localizedName;
    look.applicationIcon = tracking_.workspaceIcons().workspaceApplicationIcon(workspace);
    look.colorName = colors_.workspaceTaskColorName(workspace);
    // Default colours are stored under the workspace's entry id text, not its bare id. A stored
    // colour wins; without one the default is worked out from the application's name.
    const auto stored = model_.workspaceDefaultColors().constFind(EntryId::workspace(workspace.id).text());
    look.defaultColorName = stored != model_.workspaceDefaultColors().constEnd()
        ? std::optional<QString>(*stored)
        : colors_.defaultColorNameForAppName(workspace);
    return look;
}

QImage ComponentTaskCommands::customBadgeImage()
{
    return tracking_.appIcons().customIcons().notificationBadgeImage();
}

std::optional<QImage> ComponentTaskCommands::taskbarBackgroundImage()
{
    auto& icons = tracking_.appIcons().customIcons();
    // The setting decides whether there is an image and which slot it comes from; the callback
    // only looks a slot up in the custom icons. It holds `icons` by reference, which is enough for
    // use during this call.
    return tracking::taskbarBackgroundImageSetting(
        model_, [&icons](const QString& slot) { return icons.themeIconImage(slot); });
}

QImage ComponentTaskCommands::customGroupIconImage()
{
    // A slot without an image gives a null QImage, so callers test isNull() here, unlike
    // taskbarBackgroundImage, which returns an optional.
    return tracking_.appIcons().customIcons().themeIconImage(u"customGroupIcon"_s).value_or(QImage());
}

double ComponentTaskCommands::customGroupIconHue(const QString& groupID)
{
    return tracking_.periphery().hues.customGroupIconHue(groupID);
}

void ComponentTaskCommands::setGroupedListOpen(bool open, const QString& groupID)
{
    windows_.setGroupedListOpen(open, groupID);
}

void ComponentTaskCommands::closeGroupWindows(const RunningAppGroup& group)
{
    windows_.closeGroupWindows(group, false);
}

void ComponentTaskCommands::ungroupWindows(const RunningAppGroup& group, bool titles)
{
    // `titles` chooses between two separate operations of the custom groups; it is not passed on
    // as a flag.
    if (titles)
        tracking_.customGroups().ungroupTaskGroup(group);
    else
        tracking_.customGroups().ungroupTaskGroupWithoutTitles(group);
}

void ComponentTaskCommands::minimizeGroupWindows(const RunningAppGroup& group)
{
    windows_.minimizeGroupWindows(group);
}

void ComponentTaskCommands::setCustomGroupName(const QString& key, const QString& name)
{
    // The setting is replaced as a whole, so the current map is copied first and the other groups'
    // names are carried over. A name already stored under `key` is overwritten, and an empty name
    // is stored like any other.
    StringMap names = model_.customGroupNames();
    names[key] = name;
    model_.set(setting::customGroupNames, names);
    // saveCustomGroups gets no arguments, so the changed map has to be in the model before this
    // call.
    tracking_.saveCustomGroups();
}

void ComponentTaskCommands::setCustomGroupIcon(const QString& key, const QString& glyph)
{
    // Works as setCustomGroupName does: copy the whole map, change one entry, set it, then save.
    StringMap icons = model_.customGroupIcons();
    icons[key] = glyph;
    model_.set(setting::customGroupIcons, icons);
    tracking_.saveCustomGroups();
}

void ComponentTaskCommands::advanceCustomGroupIconHue(const QString& groupID)
{
    tracking_.periphery().hues.advanceCustomGroupIconHue(groupID);
}

std::function<void()> ComponentTaskCommands::prepareSelectedWindowsClose(const TaskList& windows)
{
    // The result is a callable that the caller keeps and runs when it chooses; it is returned just
    // as the window operations made it.
    return windows_.closeSelectedPopupWindows(windows);
}

void ComponentTaskCommands::run(TaskCommand command, const RunningAppItem& task)
{
    // There is no default case, so compilers that check switches over enums can point out a
    // command that was added but not handled. Each case returns by itself.
    switch (command) {
    case TaskCommand::Activate:
        // Whether the current workspace is a non-desktop one is asked at the moment of activation,
        // since it can change between two clicks.
        windows_.activateRunningAppItem(task, workspaces_.isCurrentWorkspaceNonDesktop());
        return;
    case TaskCommand::Close:
        windows_.closeWindowItem(task);
        return;
    case TaskCommand::Quit:
        // Quitting goes through the confirming operation for the task's group, while Close above
        // acts on the one window item.
        windows_.confirmCloseTaskGroup(task);
        return;
    case TaskCommand::HideOrMinimize:
        windows_.hideOrMinimizeApplicationItem(task);
        return;
    case TaskCommand::Maximize:
        tracking_.windowActions().maximizeTaskWindow(task);
        return;
    case TaskCommand::Unmaximize:
        tracking_.windowActions().unmaximizeTaskWindow(task);
        return;
    case TaskCommand::ToggleFullScreen:
        tracking_.taskActivation().toggleTaskFullScreen(task);
        return;
    case TaskCommand::ToggleTitle:
        tracking_.tabTitles().toggleTaskTitleVisibility(task);
        return;
    case TaskCommand::NewGroup:
        // The group operation takes a list, so a single task is wrapped as a list of one.
        tracking_.customGroups().createCustomGroup({ task });
        return;
    case TaskCommand::MoveToParentGroup:
        tracking_.customGroups().regroupTaskWithApplication(task);
        return;
    case TaskCommand::RestoreParentGroup:
        tracking_.customGroups().resetApplicationGrouping(task);
        return;
    case TaskCommand::AddToFavorites: {
        // The bundle identifier is preferred and the application's name stands in when there is
        // none. A task with the identifier org.example.Editor gives the id
        // "app:org.example.Editor"; one with only the name Editor gives "app:Editor".
        const QString key = task.bundleIdentifier.value_or(task.appName);
        // `value` holds the key without the "app:" prefix. The favourite is added with neither a
        // parent nor an order.
        tracking_.periphery().opening.addStartFavorite(StartFavorite { .id = u"app:"_s + key,
            .name = task.appName,
            .kind = u"app"_s,
            .value = key,
            .bundleIdentifier = task.bundleIdentifier,
            .parentID = std::nullopt,
            .order = std::nullopt });
        return;
    }
    case TaskCommand::NewWindow:
        // The identifier may be absent, so the process identifier is handed over as well.
        tracking_.periphery().newWindows.openNewWindowOfApplication(
            task.bundleIdentifier, task.processIdentifier);
        return;
    case TaskCommand::NewTab:
        tracking_.periphery().newWindows.openNewTabOfApplication({ task }, task.processIdentifier);
        return;
    case TaskCommand::OpenApplication:
        tracking_.taskActivation().openApplicationOfTask(task);
        return;
    }
}

void ComponentTaskCommands::run(WorkspaceCommand command, const ManagedWorkspaceTask& workspace)
{
    switch (command) {
    case WorkspaceCommand::Open:
        workspaces_.openWorkspace(workspace);
        return;
    case WorkspaceCommand::SwitchTo:
        workspaces_.switchToManagedWorkspace(workspace);
        return;
    case WorkspaceCommand::Close:
        // Close and ConfirmClose are different operations of the window operations, and
        // Unfullscreen is a third; they are not interchangeable.
        windows_.closeWorkspace(workspace);
        return;
    case WorkspaceCommand::QuitApplications:
        workspaces_.confirmQuitWorkspaceApplications(workspace);
        return;
    case WorkspaceCommand::Unfullscreen:
        windows_.unfullscreenWorkspace(workspace);
        return;
    case WorkspaceCommand::RemoveFromGroup:
        tracking_.customGroups().ungroupWorkspaceTask(workspace);
        return;
    case WorkspaceCommand::ConfirmClose:
        windows_.confirmCloseFullScreenWorkspace(workspace);
        return;
    case WorkspaceCommand::PromptCustomTitle:
        // Without alerts there is nowhere to ask, and the command does nothing.
        if (alerts_)
            tracking::promptWorkspaceCustomTitle(model_, *alerts_, workspace);
        return;
    }
}

void ComponentTaskCommands::run(taskbar::GroupCommand command, const RunningAppGroup& group)
{
    switch (command) {
    case taskbar::GroupCommand::NewGroup:
        tracking_.customGroups().createCustomGroup(group.windows);
        return;
    case taskbar::GroupCommand::ToggleTitle:
        tracking_.tabTitles().toggleGroupTitleVisibility(group);
        return;
    case taskbar::GroupCommand::HideOrMinimize:
        // This is the operation for the desktop space. The separate method minimizeGroupWindows
        // calls a different one, so a change to either does not reach the other.
        windows_.minimizeGroupOnDesktopSpace(group);
        return;
    case taskbar::GroupCommand::CloseCustomGroup:
        windows_.closeCustomGroup(group);
        return;
    }
}

void ComponentTaskCommands::run(TaskbarCommand command)
{
    switch (command) {
    case TaskbarCommand::Reapply:
        tracking_.taskbarRefreshes().reapplyTaskbarState();
        return;
    case TaskbarCommand::Rebuild:
        tracking_.arrangementReset().rebuildTaskbar();
        return;
    case TaskbarCommand::HideAllWindows:
        windows_.hideAllWindows();
        return;
    case TaskbarCommand::HideAllApplications:
        windows_.hideAllApplications();
        return;
    case TaskbarCommand::ShowDesktop:
        windows_.performOnDesktopSpace();
        return;
    case TaskbarCommand::PlaceWorkspacesForDesktopBehavior:
        workspaces_.placeWorkspacesForDesktopBehavior();
        return;
    case TaskbarCommand::OpenMissionControl:
        tracking_.periphery().dock.openMissionControl();
        return;
    case TaskbarCommand::SaveSettings:
        model_.saveAllSettings();
        return;
    case TaskbarCommand::ShowPermissionSetup:
        tracking_.showPermissionSetup(false);
        return;
    case TaskbarCommand::ConfirmQuit:
        tracking_.confirmQuit();
        return;
    case TaskbarCommand::CloseEverything: {
        // Not while the permission window resets the grants, and not with nothing to close.
        const auto* controller = tracking_.permissions().controller();
        // No controller counts as no reset in progress, so the command goes on.
        if (controller && controller->isResetting())
            return;
        // A set, so a process that appears under several applications is counted once. It is
        // filled at the time of the command from the applications the Start Menu lists as running.
        PidSet processes;
        for (const auto& app : windows_.bulkClose().startMenuRunningApplications())
            processes.insert(app.processIdentifier);
        if (!processes.isEmpty())
            windows_.confirmBulkCloseOperation(workspaces::BulkCloseScope::Everything, processes);
        return;
    }
    case TaskbarCommand::OpenNotificationCenter: {
        // Only the id is filled in; it alone tells activateApplicationForTask that the
        // notification center is meant, and the other fields keep their defaults.
        AttentionAppItem item;
        item.id = workspaces::notificationCenterTaskID;
        windows_.activateApplicationForTask(item);
        return;
    }
    }
}

void ComponentTaskCommands::run(RefreshCommand command)
{
    switch (command) {
    case RefreshCommand::SuspendForTaskResize:
        tracking_.taskbarRefreshes().suspendRefreshForTaskResize();
        return;
    case RefreshCommand::ResumeAfterTaskResize:
        // The counterpart of SuspendForTaskResize. The timers are rescheduled first, then one
        // refresh is asked for at once with publishing turned on, so the taskbar need not wait for
        // the next timer.
        workspaces_.rescheduleRefreshTimers();
        tracking_.refreshRunningApps({ .publish = true });
        return;
    case RefreshCommand::RescheduleTimers:
        workspaces_.rescheduleRefreshTimers();
        return;
    case RefreshCommand::RestartBackgroundTimer:
        workspaces_.restartBackgroundTaskbarRefreshTimer();
        return;
    case RefreshCommand::SuspendForTaskbarDrag:
        tracking_.taskbarRefreshes().suspendRefreshForTaskbarDrag();
        return;
    }
}

void ComponentTaskCommands::rescanProcesses(const PidSet& processes)
{
    // The marking has to come first: the refresh below is limited to dirty processes, and would
    // pass over these if they were marked after it. The desktop scan is told last, once the
    // refresh has been called.
    tracking_.applicationObservers().markDirty(processes);
    tracking_.refreshRunningApps({ .allowSkipUnchanged = true, .dirtyOnly = true });
    tracking_.desktopScanDidRefresh();
}

// The three grouping methods from here differ in what they are given: whole tasks for a group, a
// dragged entry's key for a group, or a dragged entry's key for another task's id.
void ComponentTaskCommands::addToCustomGroup(const TaskList& tasks, const RunningAppGroup& group)
{
    tracking_.customGroups().addTasksToCustomGroup(tasks, group);
}

void ComponentTaskCommands::groupDroppedEntryIntoGroup(const QString& dragged, const RunningAppGroup& group)
{
    tracking_.customGroups().groupDroppedEntryIntoGroup(dragged, group);
}

void ComponentTaskCommands::groupDroppedEntryWithTask(const QString& dragged, const QString& targetTaskID)
{
    tracking_.customGroups().groupDroppedEntryWithTask(dragged, targetTaskID);
}

void ComponentTaskCommands::moveTaskEntry(const QString& key, const QString& target, bool after)
{
    // `after` picks the side of `target`; the ends of the bar have their own method,
    // moveTaskEntryToEnd, which needs no target.
    tracking_.taskOrder().moveTaskEntry(key, target, after);
}

void ComponentTaskCommands::moveTaskEntryToEnd(const QString& key, bool toFront)
{
    tracking_.taskOrder().moveTaskEntryToEnd(key, toFront);
}

void ComponentTaskCommands::moveWorkspaceTask(const ManagedWorkspaceTask& task, const ManagedWorkspaceTask& host)
{
    workspaces_.moveWorkspaceTask(task, host);
}

void ComponentTaskCommands::dropTaskEntry(const QString& key, const QString& target)
{
    tracking_.taskOrder().dropTaskEntry(key, target);
}

void ComponentTaskCommands::activateApplicationForTask(const AttentionAppItem& item)
{
    windows_.activateApplicationForTask(item);
}

void ComponentTaskCommands::confirmBulkClose(
    workspaces::BulkCloseScope scope, const std::optional<PidSet>& processes)
{
    // An absent set and an empty one are different values and are passed on as such.
    // CloseEverything calls the same operation, but always with a set that it has gathered and
    // found not empty.
    windows_.confirmBulkCloseOperation(scope, processes);
}

void ComponentTaskCommands::setTabColor(const QString& id, const std::optional<QString>& name)
{
    // The order of arguments turns round here: the owner takes the colour name first and the id
    // second. The same holds for the other colour setters below, which matters because a plain
    // string also converts to the optional name.
    tracking_.liveTabColors().setLiveTabColor(name, id);
}

void ComponentTaskCommands::setApplicationTabColor(
    const QString& bundleIdentifier, const std::optional<QString>& name)
{
    colors_.setLiveTabColorForApplication(name, bundleIdentifier);
}

void ComponentTaskCommands::setApplicationDefaultColor(
    const QString& bundleIdentifier, const std::optional<QString>& name, const QStringList& releasedTaskIDs)
{
    // The released task ids go along unchanged, so the owner can deal with the default colour and
    // those tasks in one call.
    colors_.setDefaultAppColor(name, bundleIdentifier, releasedTaskIDs);
}

void ComponentTaskCommands::restoreApplicationDefaultColor(
    const QString& bundleIdentifier, const QStringList& releasedTaskIDs)
{
    // Restoring is an operation of its own and is not expressed as setting an absent name.
    colors_.restoreDefaultAppColor(bundleIdentifier, releasedTaskIDs);
}

void ComponentTaskCommands::setWorkspaceDefaultColor(
    const ManagedWorkspaceTask& workspace, const std::optional<QString>& name)
{
    // Takes the whole workspace rather than an identifier. What is set here is a default colour,
    // the kind that workspaceRowLook reports apart from the colour in use.
    colors_.setWorkspaceTaskDefaultColor(name, workspace);
}

} // namespace deze::app

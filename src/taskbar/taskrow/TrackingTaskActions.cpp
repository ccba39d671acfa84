/*
 * Forwards the task buttons' operations to window tracking or to the workspaces and keeps no state
 * beyond the two references. Activating, closing and hiding windows go through the workspaces'
 * window operations, while full screen, maximizing, custom groups, task order and titles go to
 * tracking. Arguments pass through unchanged, except that setLiveTabColor() swaps their order and
 * refreshRunningApps() packs its flags into one structure.
 */
#include "taskbar/taskrow/TrackingTaskActions.h"

#include "model/AppModel.h"
#include "tracking/Tracking.h"
#include "tracking/grouping/TaskGroups.h"
#include "tracking/order/WorkspaceTaskItems.h"
#include "tracking/utilities/Periphery.h"
#include "workspaces/WindowOperations.h"
#include "workspaces/Workspaces.h"

namespace deze {

TrackingTaskActions::TrackingTaskActions(tracking::Tracking& tracking, workspaces::Workspaces& workspaces)
    : tracking_(tracking), workspaces_(workspaces)
{ }

void TrackingTaskActions::activateRunningAppItem(const RunningAppItem& task, bool currentIsNonDesktop)
{
    // By way of the desktop workspace; an already active task minimizes on a click, except from a
    // full-screen workspace.
    workspaces_.windowOperations().activateRunningAppItem(task, currentIsNonDesktop);
}

bool TrackingTaskActions::isCurrentWorkspaceNonDesktop()
{
    // Asked anew on each call, since the current workspace can change between two clicks.
    return workspaces_.isCurrentWorkspaceNonDesktop();
}

void TrackingTaskActions::openWorkspace(const ManagedWorkspaceTask& workspace)
{
    workspaces_.openWorkspace(workspace);
}

void TrackingTaskActions::confirmQuitWorkspaceApplications(const ManagedWorkspaceTask& workspace)
{
    // This confirmation is on the workspaces object itself, whereas closeWorkspace() goes through
    // its window operations.
    workspaces_.confirmQuitWorkspaceApplications(workspace);
}

void TrackingTaskActions::toggleWindowFullscreen(const RunningAppItem& task)
{
    // Full screen belongs to tracking, unlike closing or hiding the same window, which the
    // workspaces' window operations handle.
    tracking_.toggleTaskFullScreen(task);
}

QList<RunningAppGroup> TrackingTaskActions::customTaskGroups()
{
    // Returned by value, so the caller holds a snapshot that later group changes do not alter.
    return tracking_.taskGroups().customTaskGroups();
}

void TrackingTaskActions::createCustomGroup(const TaskList& tasks)
{
    tracking_.createCustomGroup(tasks);
}

void TrackingTaskActions::addTasksToCustomGroup(const TaskList& tasks, const RunningAppGroup& group)
{
    tracking_.addTasksToCustomGroup(tasks, group);
}

void TrackingTaskActions::moveTaskEntry(const QString& key, const QString& targetID, bool after)
{
    tracking_.moveTaskEntry(key, targetID, after);
}

void TrackingTaskActions::moveTaskEntryToEnd(const QString& key, bool toFront)
{
    tracking_.moveTaskEntryToEnd(key, toFront);
}

std::optional<platform::AXElementList> TrackingTaskActions::copyAXWindows(qint32 pid)
{
    // The optional is handed on as it is: a caller has to treat no value and an empty list as two
    // different answers.
    return tracking_.copyAXWindows(pid);
}

void TrackingTaskActions::raiseAXWindow(const platform::AXElement& window, qint32 pid)
{
    tracking_.raiseAXWindow(window, pid);
}

void TrackingTaskActions::scheduleActionRefresh()
{
    tracking_.scheduleActionRefresh();
}

void TrackingTaskActions::closeWindowItem(const RunningAppItem& task)
{
    workspaces_.windowOperations().closeWindowItem(task);
}

void TrackingTaskActions::confirmCloseTaskGroup(const RunningAppItem& task)
{
    workspaces_.windowOperations().confirmCloseTaskGroup(task);
}

void TrackingTaskActions::hideOrMinimizeApplicationItem(const RunningAppItem& task)
{
    workspaces_.windowOperations().hideOrMinimizeApplicationItem(task);
}

void TrackingTaskActions::maximizeWindowItem(const RunningAppItem& task)
{
    // Maximizing and its reverse both go to tracking; keep the two on the same object so that one
    // can undo what the other did.
    tracking_.maximizeTaskWindow(task);
}

void TrackingTaskActions::unmaximizeWindowItem(const RunningAppItem& task)
{
    tracking_.unmaximizeTaskWindow(task);
}

void TrackingTaskActions::closeWorkspace(const ManagedWorkspaceTask& workspace)
{
    workspaces_.windowOperations().closeWorkspace(workspace);
}

void TrackingTaskActions::confirmBulkCloseOperation(
    int scope, const std::optional<QSet<qint32>>& processIdentifiers)
{
    // A missing set and an empty set of processes are different values, and both reach the window
    // operations as given.
    workspaces_.windowOperations().confirmBulkCloseOperation(scope, processIdentifiers);
}

void TrackingTaskActions::toggleTaskTitleVisibility(const RunningAppItem& task)
{
    tracking_.toggleTaskTitleVisibility(task);
}

void TrackingTaskActions::openNewWindowOfApplication(
    const std::optional<QString>& bundleIdentifier, qint32 pid)
{
    // The bundle identifier may be absent, but the process id is passed in either case.
    tracking_.openNewWindowOfApplication(bundleIdentifier, pid);
}

void TrackingTaskActions::openNewTabOfApplication(const TaskList& tasks, qint32 pid)
{
    tracking_.openNewTabOfApplication(tasks, pid);
}

bool TrackingTaskActions::isPreviousTaskEntry(const RunningAppItem& task)
{
    return tracking_.isPreviousTaskEntry(task);
}

RunningAppItem TrackingTaskActions::makeWorkspaceTaskItem(const ManagedWorkspaceTask& workspace)
{
    return tracking_.workspaceTaskItems().makeWorkspaceTaskItem(workspace);
}

void TrackingTaskActions::addStartFavorite(const StartFavorite& favorite)
{
    // Start favourites are reached through the opening part of tracking's periphery, not through
    // tracking directly.
    tracking_.periphery().opening.addStartFavorite(favorite);
}

void TrackingTaskActions::showPermissionSetup(bool reset)
{
    tracking_.showPermissionSetup(reset);
}

void TrackingTaskActions::saveAllSettings()
{
    // Saves through tracking's model, which spares this class a model reference of its own.
    tracking_.model().saveAllSettings();
}

void TrackingTaskActions::suspendRefreshForTaskResize()
{
    // The refresh is suspended on tracking but rescheduled on the workspaces, so a change to
    // either half of this pair has to consider both objects.
    tracking_.suspendRefreshForTaskResize();
}

void TrackingTaskActions::rescheduleRefreshTimers()
{
    workspaces_.rescheduleRefreshTimers();
}

void TrackingTaskActions::refreshRunningApps(
    bool forceBadgeScan, bool allowSkipUnchanged, bool dirtyOnly, bool publish)
{
    // Naming the fields keeps four neighbouring booleans from being mixed up: a call with (true,
    // false, false, true) forces the badge scan and publishes. Designated initializers must follow
    // the order in which the structure declares its fields.
    tracking_.refreshRunningApps({ .forceBadgeScan = forceBadgeScan,
        .allowSkipUnchanged = allowSkipUnchanged,
        .dirtyOnly = dirtyOnly,
        .publish = publish });
}

void TrackingTaskActions::desktopScanDidRefresh()
{
    // The refresh cycle's publishing pass when one runs.
    tracking_.desktopScanDidRefresh();
}

void TrackingTaskActions::setLiveTabColor(const QString& id, const std::optional<QString>& name)
{
    // Tracking takes the name first and the id second, the reverse of this interface. An absent
    // name is passed on as absent.
    tracking_.setLiveTabColor(name, id);
}

QImage TrackingTaskActions::workspaceIcon()
{
    // QImage shares its pixels between copies, so returning it by value costs little.
    return tracking_.workspaceIcon();
}

void TrackingTaskActions::switchToManagedWorkspace(const ManagedWorkspaceTask& workspace)
{
    // A separate request from openWorkspace(): each has its own counterpart in the workspaces, and
    // neither falls back to the other here.
    workspaces_.switchToManagedWorkspace(workspace);
}

void TrackingTaskActions::openMissionControl()
{
    tracking_.openMissionControl();
}

void TrackingTaskActions::placeWorkspacesForDesktopBehavior()
{
    workspaces_.placeWorkspacesForDesktopBehavior();
}

void TrackingTaskActions::reapplyTaskbarState()
{
    tracking_.reapplyTaskbarState();
}

} // namespace deze

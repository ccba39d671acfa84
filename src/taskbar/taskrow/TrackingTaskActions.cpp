#include "taskbar/taskrow/TrackingTaskActions.h"

#include "tracking/Tracking.h"
#include "tracking/grouping/TaskGroups.h"
#include "workspaces/Workspaces.h"

namespace deze {

TrackingTaskActions::TrackingTaskActions(tracking::Tracking& tracking, workspaces::Workspaces& workspaces)
    : tracking_(tracking), workspaces_(workspaces)
{ }

void TrackingTaskActions::activateRunningAppItem(const RunningAppItem& task, bool currentIsNonDesktop)
{
    // An already active task minimizes on a click, except from a full-screen workspace.
    tracking_.activateTask(task, !currentIsNonDesktop);
}

bool TrackingTaskActions::isCurrentWorkspaceNonDesktop()
{
    return workspaces_.isCurrentWorkspaceNonDesktop();
}

void TrackingTaskActions::openWorkspace(const ManagedWorkspaceTask& workspace)
{
    workspaces_.openWorkspace(workspace);
}

void TrackingTaskActions::confirmQuitWorkspaceApplications(const ManagedWorkspaceTask& workspace)
{
    workspaces_.confirmQuitWorkspaceApplications(workspace);
}

void TrackingTaskActions::toggleWindowFullscreen(const RunningAppItem& task)
{
    tracking_.toggleTaskFullScreen(task);
}

QList<RunningAppGroup> TrackingTaskActions::customTaskGroups()
{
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

} // namespace deze

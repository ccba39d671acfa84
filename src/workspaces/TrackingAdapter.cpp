/*
 * Turns the workspaces' tracking calls into calls on the Tracking component. Most go to Tracking
 * itself; the others go to its refreshStages() and workspaceTaskItems() parts, which are fetched
 * anew for each call and not kept here. Arguments and results pass through unchanged. The Dock
 * swipe and local icon calls are answered inline in the class definition instead.
 */
#include "workspaces/TrackingAdapter.h"

#include "tracking/Tracking.h"
#include "tracking/order/WorkspaceTaskItems.h"

namespace deze::workspaces {

void TrackingAdapter::refreshRunningApps(tracking::RefreshRequest request)
{
    tracking_.refreshRunningApps(request);
}

void TrackingAdapter::refreshTabTimestamps()
{
    // The two timestamp calls have different receivers: this one goes to the refresh stages,
    // updateTabTimestamps to the workspace task items.
    tracking_.refreshStages().refreshTabTimestamps();
}

void TrackingAdapter::updateTabTimestamps(const TaskList& items)
{
    tracking_.workspaceTaskItems().updateTabTimestamps(items);
}

RunningAppItem TrackingAdapter::makeWorkspaceTaskItem(const ManagedWorkspaceTask& task)
{
    return tracking_.workspaceTaskItems().makeWorkspaceTaskItem(task);
}

void TrackingAdapter::reconcileWorkspaceTaskState(const WorkspaceList& tasks)
{
    tracking_.reconcileWorkspaceTaskState(tasks);
}

QStringList TrackingAdapter::orderedTaskEntryIDs()
{
    return tracking_.orderedTaskEntryIDs();
}

StringSet TrackingAdapter::currentWorkspaceScopeIDs()
{
    return tracking_.workspaceTaskItems().currentWorkspaceScopeIDs();
}

void TrackingAdapter::pruneEmptyCustomGroups()
{
    tracking_.pruneEmptyCustomGroups();
}

void TrackingAdapter::saveCustomGroups()
{
    tracking_.saveCustomGroups();
}

void TrackingAdapter::scheduleActionRefresh()
{
    tracking_.scheduleActionRefresh();
}

QString TrackingAdapter::customLauncherID(const QString& path)
{
    // Called on the class, so the tracking_ object takes no part in forming the id.
    return tracking::Tracking::customLauncherID(path);
}

void TrackingAdapter::setAXObserverDeliverySuspended(bool suspended)
{
    tracking_.setAXObserverDeliverySuspended(suspended);
}

PidSet TrackingAdapter::observedApplicationPIDs()
{
    // Named observedPIDs in Tracking.
    return tracking_.observedPIDs();
}

// Permissions and the taskbar-show refresh.
void TrackingAdapter::checkAccessibilityTrust()
{
    tracking_.checkAccessibilityTrust();
}

void TrackingAdapter::showPermissionSetup(bool reset)
{
    tracking_.showPermissionSetup(reset);
}

void TrackingAdapter::runTaskbarShowScan()
{
    tracking_.runTaskbarShowScan();
}

void TrackingAdapter::revealFreshRefresh()
{
    // Tracking calls this revealTaskbarFresh; look for both names when following a reveal.
    tracking_.revealTaskbarFresh();
}

void TrackingAdapter::postHeavyLoadDotsDrawnIfNeeded(const PidSet& pids)
{
    tracking_.postHeavyLoadDotsDrawnIfNeeded(pids);
}

} // namespace deze::workspaces

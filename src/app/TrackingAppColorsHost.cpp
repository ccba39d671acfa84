/*
 * Passes the application colours' requests on to window tracking and the workspaces, so that the
 * colour code depends only on its host interface. It keeps no state besides two references, and
 * each call reaches the part concerned through them at that moment.
 */
#include "app/TrackingAppColorsHost.h"

#include "appearance/LiveTabColors.h"
#include "tracking/Tracking.h"
#include "tracking/grouping/TaskGroups.h"
#include "tracking/icons/IconReloads.h"
#include "tracking/icons/WorkspaceIcons.h"
#include "tracking/refresh/TaskbarRefreshes.h"
#include "workspaces/Workspaces.h"

namespace deze::app {

TrackingAppColorsHost::TrackingAppColorsHost(tracking::Tracking& tracking, workspaces::Workspaces& workspaces)
    : tracking_(tracking), workspaces_(workspaces)
{ }

void TrackingAppColorsHost::reapplyTaskbarState()
{
    tracking_.taskbarRefreshes().reapplyTaskbarState();
}

void TrackingAppColorsHost::setLiveTabColor(const std::optional<QString>& color, const QString& taskID)
{
    tracking_.liveTabColors().setLiveTabColor(color, taskID);
}

std::optional<QString> TrackingAppColorsHost::workspaceApplicationBundleIdentifier(
    const ManagedWorkspaceTask& workspace)
{
    const auto app = tracking_.workspaceIcons().runningApplicationForWorkspace(workspace);
    // An application without an identifier is treated like no application, so a returned value is
    // never empty.
    if (!app || app->bundleIdentifier.isEmpty())
        return std::nullopt;
    return app->bundleIdentifier;
}

bool TrackingAppColorsHost::isCurrentWorkspaceNonDesktop()
{
    return workspaces_.isCurrentWorkspaceNonDesktop();
}

void TrackingAppColorsHost::reloadApplicationIcons()
{
    tracking_.iconReloads().reloadApplicationIcons();
}

QList<RunningAppGroup> TrackingAppColorsHost::automaticGroups()
{
    return tracking_.taskGroups().automaticGroups();
}

void TrackingAppColorsHost::refreshLiveTabColors()
{
    // The groups are worked out afresh for each refresh, so the colours follow the current
    // grouping and not an earlier list.
    tracking_.liveTabColors().refreshLiveTabColors(tracking_.taskGroups().automaticGroups());
}

} // namespace deze::app

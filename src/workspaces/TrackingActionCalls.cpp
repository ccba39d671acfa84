/*
 * Passes the window and application actions on to the Tracking component, one call for one call,
 * with arguments and results unchanged. Nothing is checked, stored or queued on the way, so timing
 * and failure behaviour are those of Tracking.
 */
#include "workspaces/TrackingActionCalls.h"

#include "tracking/Tracking.h"

namespace deze::workspaces {

void TrackingActionCalls::activateTask(const RunningAppItem& item, bool minimizeWhenActive)
{
    tracking_.activateTask(item, minimizeWhenActive);
}

void TrackingActionCalls::hideTaskWindow(const RunningAppItem& item)
{
    tracking_.hideTaskWindow(item);
}

void TrackingActionCalls::recordActiveWindow(const RunningAppItem& item)
{
    // Tracking calls this operation noteRecentWindow.
    tracking_.noteRecentWindow(item);
}

void TrackingActionCalls::openApplicationAtURL(
    const QString& bundlePath, const std::optional<QString>& bundleIdentifier)
{
    tracking_.openApplicationAtURL(bundlePath, bundleIdentifier);
}

void TrackingActionCalls::raiseFocusedWindowOfApplication(const QString& bundleIdentifier)
{
    tracking_.raiseFocusedWindowOfApplication(bundleIdentifier);
}

bool TrackingActionCalls::showDesktopWorkspace(std::function<void()> completion)
{
    // The callback is handed over by move, and the result goes back untouched: it tells the caller
    // whether a move to the desktop started.
    return tracking_.showDesktopWorkspace(std::move(completion));
}

void TrackingActionCalls::hideWorkspaceApplications(const std::optional<PidSet>& processIdentifiers)
{
    tracking_.hideWorkspaceApplications(processIdentifiers);
}

std::optional<ManagedWorkspaceTask> TrackingActionCalls::spaceOfTaskEntry(const RunningAppItem& item)
{
    return tracking_.spaceOfTaskEntry(item);
}

} // namespace deze::workspaces

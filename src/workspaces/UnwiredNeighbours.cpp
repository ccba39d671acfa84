/*
 * Answers the workspaces' tracking calls without doing any tracking, and decides from stored
 * defaults whether permission setup is due. Each tracking operation reports itself through
 * unwired(), then returns nothing, an empty value or a minimal one built from its arguments. The
 * onboarding methods work on three stored flags, and asking whether to present the setup can also
 * clear two of them.
 */
#include "workspaces/UnwiredNeighbours.h"

#include "platform/Defaults.h"

#include <QLoggingCategory>

namespace deze::workspaces {

namespace {
Q_LOGGING_CATEGORY(lcUnwired, "deze.workspaces.unwired")
}

void UnwiredTracking::unwired(const char* operation)
{
    // An operation is logged on its first call only, so that frequent callers do not flood the
    // log.
    if (said_.contains(operation))
        return;
    said_.insert(operation);
    qCDebug(lcUnwired) << operation << "is not wired to window tracking yet";
}

void UnwiredTracking::refreshRunningApps(tracking::RefreshRequest)
{
    unwired("refreshRunningApps");
}
void UnwiredTracking::refreshTabTimestamps()
{
    unwired("refreshTabTimestamps");
}
void UnwiredTracking::updateTabTimestamps(const TaskList&)
{
    unwired("updateTabTimestamps");
}
RunningAppItem UnwiredTracking::makeWorkspaceTaskItem(const ManagedWorkspaceTask& task)
{
    unwired("makeWorkspaceTaskItem");
    RunningAppItem item;
    // Id "42" becomes "workspace:42". Only the id and name are filled in; the other fields keep
    // their defaults.
    item.id = QStringLiteral("workspace:") + task.id;
    item.name = task.name;
    return item;
}
void UnwiredTracking::reconcileWorkspaceTaskState(const WorkspaceList&)
{
    unwired("reconcileWorkspaceTaskState");
}
QStringList UnwiredTracking::orderedTaskEntryIDs()
{
    unwired("orderedTaskEntryIDs");
    return {};
}
StringSet UnwiredTracking::currentWorkspaceScopeIDs()
{
    unwired("currentWorkspaceScopeIDs");
    return {};
}
void UnwiredTracking::pruneEmptyCustomGroups()
{
    unwired("pruneEmptyCustomGroups");
}
void UnwiredTracking::saveCustomGroups()
{
    unwired("saveCustomGroups");
}
void UnwiredTracking::checkAccessibilityTrust()
{
    unwired("checkAccessibilityTrust");
}
void UnwiredTracking::showPermissionSetup(bool)
{
    unwired("showPermissionSetup");
}
void UnwiredTracking::setAXObserverDeliverySuspended(bool)
{
    unwired("setAXObserverDeliverySuspended");
}
PidSet UnwiredTracking::observedApplicationPIDs()
{
    unwired("observedApplicationPIDs");
    return {};
}
void UnwiredTracking::runTaskbarShowScan()
{
    unwired("runTaskbarShowScan");
}
void UnwiredTracking::revealFreshRefresh()
{
    unwired("revealFreshRefresh");
}
void UnwiredTracking::postHeavyLoadDotsDrawnIfNeeded(const PidSet&)
{
    unwired("postHeavyLoadDotsDrawnIfNeeded");
}
void UnwiredTracking::scheduleActionRefresh()
{
    unwired("scheduleActionRefresh");
}
QString UnwiredTracking::customLauncherID(const QString& path)
{
    unwired("customLauncherID");
    // The path is used as given, so two spellings of one path make two different ids.
    return QStringLiteral("path:") + path;
}
std::optional<platform::SyntheticEvent> UnwiredTracking::attachDockSwipeHIDPayload(
    const platform::SyntheticEvent&)
{
    unwired("attachDockSwipeHIDPayload");
    return std::nullopt;
}
void UnwiredTracking::saveQuicklyLaunchLocalIcon(const QImage&, const QString&)
{
    unwired("saveQuicklyLaunchLocalIcon");
}

bool DefaultsPermissionOnboarding::usesNewPermissionOnboarding()
{
    // An unset flag counts as on.
    return defaults_.boolValue(QStringLiteral("dezeUseNewPermissionOnboarding")).value_or(true);
}

bool DefaultsPermissionOnboarding::isPermissionSetupPending()
{
    // Either condition hides a stored pending flag without removing it.
    if (legacy_ || !usesNewPermissionOnboarding())
        return false;
    return defaults_.boolValue(QStringLiteral("dezePermissionSetupPending")).value_or(false);
}

bool DefaultsPermissionOnboarding::shouldPresentPermissionSetup(bool accessibilityTrusted)
{
    if (!usesNewPermissionOnboarding())
        return false;
    const bool pending = defaults_.boolValue(QStringLiteral("dezePermissionSetupPending")).value_or(false);
    // Setup counts as finished only when it is pending, access is trusted and the window was
    // presented before. If trust is already there but the window was never presented, pending
    // stays true and the window is still due.
    if (pending && accessibilityTrusted
        && defaults_.boolValue(QStringLiteral("dezePermissionSetupWasPresented")).value_or(false)) {
        // Both flags go together: a leftover presented flag would make the next pending setup
        // count as finished as soon as access is trusted. The result is false whether or not the
        // synchronize succeeds.
        defaults_.remove(QStringLiteral("dezePermissionSetupPending"));
        defaults_.remove(QStringLiteral("dezePermissionSetupWasPresented"));
        (void)defaults_.synchronize();
        return false;
    }
    return pending;
}

} // namespace deze::workspaces

/*
 * Implements the task action interface with methods that change nothing: each one writes a single
 * debug line and returns, and those with a result give back false, an empty value or no value. No
 * method stores its arguments, calls another or keeps state, so the calls need no particular
 * order, and a getter answers the same whatever was set before it. Callers can thus run against
 * the interface while the log shows which operations they asked for. A pure virtual added to the
 * interface needs an override here too, or this class becomes abstract and can no longer be
 * created.
 */
#include "taskbar/TaskActions.h"

#include <QLoggingCategory>

// Defines a global function of this name, which is why code inside the namespace below can use it;
// a second definition elsewhere in the program would clash at link time. The string is what Qt's
// filter rules match, so "deze.taskbar.actions.debug=false" silences every line of this file.
Q_LOGGING_CATEGORY(lcTaskActions, "deze.taskbar.actions")

namespace deze {

void UnwiredTaskActions::confirmBulkCloseOperation(
    int scope, const std::optional<QSet<qint32>>& processIdentifiers)
{
    // The count keeps two cases apart: -1 means no set was given, which the interface reads as all
    // processes, while 0 means a set was given but is empty. With scope 1 and no set the line ends
    // in "scope 1 processes -1"; with three processes it ends in 3. The test must come before
    // size(), since an empty optional has no set to read.
    qCDebug(lcTaskActions) << "bulk close not wired yet; scope" << scope << "processes"
                           << (processIdentifiers ? processIdentifiers->size() : -1);
}

// The parameter names stay as comments so that the signature remains readable without
// unused-parameter warnings. The line logs neither argument, so it tells that a task was activated
// but not which one.
void UnwiredTaskActions::activateRunningAppItem(const RunningAppItem& /*task*/, bool /*currentIsNonDesktop*/)
{
    qCDebug(lcTaskActions) << "activateRunningAppItem not wired yet";
}

bool UnwiredTaskActions::isCurrentWorkspaceNonDesktop()
{
    qCDebug(lcTaskActions) << "isCurrentWorkspaceNonDesktop not wired yet";
    // Callers see an ordinary desktop, so a value passed on as currentIsNonDesktop does not hold
    // an active window back from minimizing.
    return false;
}

void UnwiredTaskActions::openWorkspace(const ManagedWorkspaceTask& /*workspace*/)
{
    qCDebug(lcTaskActions) << "openWorkspace not wired yet";
}

void UnwiredTaskActions::closeWorkspace(const ManagedWorkspaceTask& /*workspace*/)
{
    qCDebug(lcTaskActions) << "closeWorkspace not wired yet";
}

void UnwiredTaskActions::confirmQuitWorkspaceApplications(const ManagedWorkspaceTask& /*workspace*/)
{
    qCDebug(lcTaskActions) << "confirmQuitWorkspaceApplications not wired yet";
}

void UnwiredTaskActions::toggleWorkspaceFullscreen(const ManagedWorkspaceTask& /*workspace*/)
{
    qCDebug(lcTaskActions) << "toggleWorkspaceFullscreen not wired yet";
}

void UnwiredTaskActions::closeWindowItem(const RunningAppItem& /*task*/)
{
    qCDebug(lcTaskActions) << "closeWindowItem not wired yet";
}

void UnwiredTaskActions::confirmCloseTaskGroup(const RunningAppItem& /*task*/)
{
    qCDebug(lcTaskActions) << "confirmCloseTaskGroup not wired yet";
}

void UnwiredTaskActions::hideOrMinimizeApplicationItem(const RunningAppItem& /*task*/)
{
    qCDebug(lcTaskActions) << "hideOrMinimizeApplicationItem not wired yet";
}

void UnwiredTaskActions::maximizeWindowItem(const RunningAppItem& /*task*/)
{
    qCDebug(lcTaskActions) << "maximizeWindowItem not wired yet";
}

void UnwiredTaskActions::unmaximizeWindowItem(const RunningAppItem& /*task*/)
{
    qCDebug(lcTaskActions) << "unmaximizeWindowItem not wired yet";
}

void UnwiredTaskActions::toggleWindowFullscreen(const RunningAppItem& /*task*/)
{
    qCDebug(lcTaskActions) << "toggleWindowFullscreen not wired yet";
}

QList<RunningAppGroup> UnwiredTaskActions::customTaskGroups()
{
    qCDebug(lcTaskActions) << "customTaskGroups not wired yet";
    // Stays empty even after createCustomGroup, which keeps nothing; a loop over the groups simply
    // does not run.
    return {};
}

void UnwiredTaskActions::createCustomGroup(const TaskList& /*tasks*/)
{
    qCDebug(lcTaskActions) << "createCustomGroup not wired yet";
}

void UnwiredTaskActions::addTasksToCustomGroup(const TaskList& /*tasks*/, const RunningAppGroup& /*group*/)
{
    qCDebug(lcTaskActions) << "addTasksToCustomGroup not wired yet";
}

void UnwiredTaskActions::moveTaskToParentGroup(const RunningAppItem& /*task*/)
{
    qCDebug(lcTaskActions) << "moveTaskToParentGroup not wired yet";
}

void UnwiredTaskActions::restoreTaskParentGroup(const RunningAppItem& /*task*/)
{
    qCDebug(lcTaskActions) << "restoreTaskParentGroup not wired yet";
}

void UnwiredTaskActions::moveTaskEntry(const QString& /*key*/, const QString& /*targetID*/, bool /*after*/)
{
    qCDebug(lcTaskActions) << "moveTaskEntry not wired yet";
}

void UnwiredTaskActions::moveTaskEntryToEnd(const QString& /*key*/, bool /*toFront*/)
{
    qCDebug(lcTaskActions) << "moveTaskEntryToEnd not wired yet";
}

bool UnwiredTaskActions::isPreviousTaskEntry(const RunningAppItem& /*task*/)
{
    qCDebug(lcTaskActions) << "isPreviousTaskEntry not wired yet";
    return false;
}

std::optional<QString> UnwiredTaskActions::effectiveTaskColorName(
    const QString& /*id*/, const std::optional<QString>& /*bundleIdentifier*/)
{
    qCDebug(lcTaskActions) << "effectiveTaskColorName not wired yet";
    // No value means no colour name at all, which differs from an optional holding an empty
    // string. A name given to setLiveTabColor before does not show up here.
    return std::nullopt;
}

void UnwiredTaskActions::setLiveTabColor(const QString& /*id*/, const std::optional<QString>& /*name*/)
{
    qCDebug(lcTaskActions) << "setLiveTabColor not wired yet";
}

// The colour name comes first here, the reverse of setDefaultAppColor. A QString converts to an
// optional one, so two plain strings in the wrong order still compile.
void UnwiredTaskActions::setLiveTabColorForApplication(
    const std::optional<QString>& /*name*/, const QString& /*bundleIdentifier*/)
{
    qCDebug(lcTaskActions) << "setLiveTabColorForApplication not wired yet";
}

void UnwiredTaskActions::setDefaultAppColor(const QString& /*bundleIdentifier*/,
    const std::optional<QString>& /*name*/, const QStringList& /*taskIDs*/)
{
    qCDebug(lcTaskActions) << "setDefaultAppColor not wired yet";
}

void UnwiredTaskActions::setWorkspaceTaskDefaultColor(
    const ManagedWorkspaceTask& /*workspace*/, const std::optional<QString>& /*name*/)
{
    qCDebug(lcTaskActions) << "setWorkspaceTaskDefaultColor not wired yet";
}

void UnwiredTaskActions::restoreDefaultAppColor(
    const QString& /*bundleIdentifier*/, const QStringList& /*taskIDs*/)
{
    qCDebug(lcTaskActions) << "restoreDefaultAppColor not wired yet";
}

void UnwiredTaskActions::toggleTaskTitleVisibility(const RunningAppItem& /*task*/)
{
    qCDebug(lcTaskActions) << "toggleTaskTitleVisibility not wired yet";
}

void UnwiredTaskActions::openNewWindowOfApplication(
    const std::optional<QString>& /*bundleIdentifier*/, qint32 /*pid*/)
{
    qCDebug(lcTaskActions) << "openNewWindowOfApplication not wired yet";
}

void UnwiredTaskActions::openNewTabOfApplication(const TaskList& /*tasks*/, qint32 /*pid*/)
{
    qCDebug(lcTaskActions) << "openNewTabOfApplication not wired yet";
}

std::optional<platform::AXElementList> UnwiredTaskActions::copyAXWindows(qint32 /*pid*/)
{
    qCDebug(lcTaskActions) << "copyAXWindows not wired yet";
    // Says that the windows could not be read, whereas an empty list would say that the
    // application has none. Callers have to test the optional before they use the list.
    return std::nullopt;
}

void UnwiredTaskActions::raiseAXWindow(const platform::AXElement& /*window*/, qint32 /*pid*/)
{
    qCDebug(lcTaskActions) << "raiseAXWindow not wired yet";
}

void UnwiredTaskActions::scheduleActionRefresh()
{
    qCDebug(lcTaskActions) << "scheduleActionRefresh not wired yet";
}

void UnwiredTaskActions::addStartFavorite(const StartFavorite& /*favorite*/)
{
    qCDebug(lcTaskActions) << "addStartFavorite not wired yet";
}

RunningAppItem UnwiredTaskActions::makeWorkspaceTaskItem(const ManagedWorkspaceTask& /*workspace*/)
{
    qCDebug(lcTaskActions) << "makeWorkspaceTaskItem not wired yet";
    // A default item that carries nothing over from the workspace, so the items of two different
    // workspaces cannot be told apart.
    return {};
}

void UnwiredTaskActions::openSettingsHighlighting(const QString& /*searchKey*/)
{
    qCDebug(lcTaskActions) << "openSettingsHighlighting not wired yet";
}

void UnwiredTaskActions::openApplicationColorsThroughSettings()
{
    qCDebug(lcTaskActions) << "openApplicationColorsThroughSettings not wired yet";
}

void UnwiredTaskActions::showSettings()
{
    qCDebug(lcTaskActions) << "showSettings not wired yet";
}

bool UnwiredTaskActions::toggleSettingsPanelFromTaskbar()
{
    qCDebug(lcTaskActions) << "toggleSettingsPanelFromTaskbar not wired yet";
    // The same answer on every call, since no open or closed state is kept between toggles.
    return false;
}

void UnwiredTaskActions::openPackageEditor()
{
    qCDebug(lcTaskActions) << "openPackageEditor not wired yet";
}

void UnwiredTaskActions::showPermissionSetup(bool /*reset*/)
{
    qCDebug(lcTaskActions) << "showPermissionSetup not wired yet";
}

void UnwiredTaskActions::hideToolsSettingsPanel()
{
    qCDebug(lcTaskActions) << "hideToolsSettingsPanel not wired yet";
}

// Nothing is written, and with no return value the debug line is the only sign of that.
void UnwiredTaskActions::saveAllSettings()
{
    qCDebug(lcTaskActions) << "saveAllSettings not wired yet";
}

// Stops no timer, so a resize that ends without rescheduleRefreshTimers leaves nothing suspended
// here.
void UnwiredTaskActions::suspendRefreshForTaskResize()
{
    qCDebug(lcTaskActions) << "suspendRefreshForTaskResize not wired yet";
}

void UnwiredTaskActions::rescheduleRefreshTimers()
{
    qCDebug(lcTaskActions) << "rescheduleRefreshTimers not wired yet";
}

// Four flags of one type, in the order forceBadgeScan, allowSkipUnchanged, dirtyOnly, publish; the
// compiler does not notice two that are swapped.
void UnwiredTaskActions::refreshRunningApps(bool, bool, bool, bool)
{
    qCDebug(lcTaskActions) << "refreshRunningApps not wired yet";
}

void UnwiredTaskActions::desktopScanDidRefresh()
{
    qCDebug(lcTaskActions) << "desktopScanDidRefresh not wired yet";
}

QImage UnwiredTaskActions::workspaceIcon()
{
    qCDebug(lcTaskActions) << "workspaceIcon not wired yet";
    // A null image with width and height 0, so code that scales by its size has to check isNull()
    // first.
    return {};
}

// Takes the same argument as openWorkspace; only the method name in the message tells the two
// apart in the log.
void UnwiredTaskActions::switchToManagedWorkspace(const ManagedWorkspaceTask& /*workspace*/)
{
    qCDebug(lcTaskActions) << "switchToManagedWorkspace not wired yet";
}

void UnwiredTaskActions::openMissionControl()
{
    qCDebug(lcTaskActions) << "openMissionControl not wired yet";
}

void UnwiredTaskActions::placeWorkspacesForDesktopBehavior()
{
    qCDebug(lcTaskActions) << "placeWorkspacesForDesktopBehavior not wired yet";
}

void UnwiredTaskActions::reapplyTaskbarState()
{
    qCDebug(lcTaskActions) << "reapplyTaskbarState not wired yet";
}

} // namespace deze

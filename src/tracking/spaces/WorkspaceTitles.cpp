/*
 * Chooses the title shown for a workspace from up to three layers, lets the user set or clear the
 * topmost one, and decides on each timer tick whether title resolving goes on. The temporary title
 * lies over the normal one without replacing it, so removing it brings the normal title back at
 * once. Both are looked up by the workspace's id.
 */
#include "tracking/spaces/WorkspaceTitles.h"

#include "shell/Alerts.h"
#include "model/AppModel.h"
#include "tracking/spaces/CurrentWorkspace.h"

namespace deze::tracking {

namespace {

QString fallbackTitle(const ManagedWorkspaceTask& workspace)
{
    if (workspace.isDesktopSpace)
        return QStringLiteral("Desktop WS1");
    // A Space named "Editor" gives "Editor WS1".
    return workspace.name + QStringLiteral(" WS1");
}

} // namespace

QString workspaceNormalTitle(const AppModel& model, const ManagedWorkspaceTask& workspace)
{
    const auto& assigned = model.workspaceAssignedDisplayNames();
    // The presence of an entry decides, not its text: an empty assigned name is returned as it is.
    if (auto it = assigned.constFind(workspace.id); it != assigned.constEnd())
        return *it;
    return fallbackTitle(workspace);
}

QString workspaceDisplayTitle(const AppModel& model, const ManagedWorkspaceTask& workspace)
{
    const auto& custom = model.workspaceCustomTitles();
    if (auto it = custom.constFind(workspace.id); it != custom.constEnd())
        return *it;
    return workspaceNormalTitle(model, workspace);
}

void promptWorkspaceCustomTitle(AppModel& model, shell::Alerts& alerts, const ManagedWorkspaceTask& workspace)
{
    shell::Alert alert;
    alert.messageText = QStringLiteral("Custom Title/Name");
    alert.informativeText
        = QStringLiteral("Enter a temporary name for this workspace. Leave blank to use the normal name.");
    alert.buttons = { QStringLiteral("Save"), QStringLiteral("Cancel") };
    // The field starts with the title now shown, so saving it unchanged keeps a temporary title,
    // or stores none if the normal one was shown.
    alert.textField = shell::AlertTextField { {}, workspaceDisplayTitle(model, workspace), { 280, 24 } };
    const auto answer = alerts.presentTaskbarAlert(alert);
    // Any other answer than Save leaves both the title and the mark untouched.
    if (answer.response != shell::alertFirstButton)
        return;
    const auto name = answer.text.trimmed();
    const auto normal = workspaceNormalTitle(model, workspace);
    // With the normal title "Editor WS1", " Work " is stored as "Work", while blanks or "Editor
    // WS1" clear the entry. Storing the normal title would pin it and hide names assigned later.
    if (!name.isEmpty() && name != normal) {
        model.modify(
            state::workspaceCustomTitles, [&](StringMap& titles) { titles.insert(workspace.id, name); });
        // The set of user-named ids changes together with the titles, here and in the other
        // branch, so the two agree.
        model.modify(state::userNamedWorkspaceIDs, [&](StringSet& ids) { ids.insert(workspace.id); });
    } else {
        model.modify(state::workspaceCustomTitles, [&](StringMap& titles) { titles.remove(workspace.id); });
        model.modify(state::userNamedWorkspaceIDs, [&](StringSet& ids) { ids.remove(workspace.id); });
    }
}

bool workspaceTitleResolveTick(
    const AppModel& model, const std::function<void(const ManagedWorkspaceTask&)>& resolveWorkspaceTitle)
{
    bool goOn = model.expertAttemptResolveWorkspaceTitles();
    // Without the background scan, resolving goes on only while a non-desktop workspace is current
    // and the taskbar is shown.
    if (goOn && !model.expertWorkspaceTitleBackgroundScan())
        goOn = isCurrentWorkspaceNonDesktop(model) && !model.taskbarIsHidden();
    if (!goOn)
        return false;
    // The background scan skips the test above, so the current workspace is checked here for both
    // cases. None, or a desktop, ends the timer even with the scan on.
    const auto current = currentManagedWorkspace(model);
    if (!current || current->isDesktopSpace)
        return false;
    if (resolveWorkspaceTitle)
        resolveWorkspaceTitle(*current);
    // Returned even when no resolver is set, so the timer keeps running.
    return true;
}

} // namespace deze::tracking

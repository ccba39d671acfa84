/*
 * Raising a window matches the window numbers of a workspace's Space against the Accessibility
 * windows of the running applications and takes the first that fits. Quitting works from process
 * IDs instead, after an alert or directly. Both leave this application's own process out.
 */
#include "workspaces/switching/WorkspaceWindowActions.h"

#include "model/AppModel.h"
#include "platform/Workspace.h"
#include "shell/Alerts.h"
#include "tracking/Tracking.h"
#include "tracking/actions/TaskActivation.h"
#include "workspaces/spaces/SpaceWindows.h"

namespace deze::workspaces {

std::optional<platform::AXElement> WorkspaceWindowActions::activateWindowOnWorkspace(
    const ManagedWorkspaceTask& workspace)
{
    // Other applications' windows are read through Accessibility, so without the permission the
    // answer is empty before anything is asked.
    if (!model_.accessibilityTrusted())
        return std::nullopt;
    const auto numbers = spaceWindows_.windowNumbersInSpace(workspace);
    if (!numbers || numbers->isEmpty())
        return std::nullopt;
    auto& ax = accessibility_;
    const auto own = workspace_.ownPid();
    for (const auto& app : workspace_.runningApplications()) {
        if (app.activationPolicy != platform::ActivationPolicy::Regular || app.pid == own)
            continue;
        const auto windows = ax.copyAttributeValue(ax.applicationElement(app.pid), platform::ax::Windows);
        const auto* list = platform::axAs<platform::AXElementList>(windows);
        if (!list)
            continue;
        for (const auto& window : *list) {
            // A window that gives no number can't be placed on a Space and is passed over.
            const auto number = ax.windowNumber(window);
            if (!number || !numbers->contains(*number))
                continue;
            // A Finder window whose title is missing or blank doesn't count; the search goes on,
            // so a titled one further down can still be raised.
            if (app.bundleIdentifier == QStringLiteral("com.apple.finder")) {
                const auto title = ax.copyAttributeValue(window, platform::ax::Title);
                const auto* text = platform::axAs<QString>(title);
                if (!text || text->trimmed().isEmpty())
                    continue;
            }
            tracking_.taskActivation().raiseWindow(window, app.pid);
            return window;
        }
    }
    return std::nullopt;
}

void WorkspaceWindowActions::confirmQuitWorkspaceApplications(const ManagedWorkspaceTask& workspace)
{
    shell::Alert alert;
    alert.messageText = QStringLiteral("Quit ") + workspace.name + QStringLiteral("?");
    alert.informativeText
        = QStringLiteral("Every open application with a window in this workspace will be quit. Continue?");
    alert.buttons = { QStringLiteral("Continue"), QStringLiteral("Cancel") };
    // Any answer other than the first button, Continue, leaves the applications running.
    if (alerts_.presentTaskbarAlert(alert, 0.5).response == shell::alertFirstButton)
        quitWorkspaceApplications(workspace);
}

void WorkspaceWindowActions::quitWorkspaceApplications(const ManagedWorkspaceTask& workspace)
{
    const auto pids = spaceWindows_.processIDsInWorkspace(workspace);
    if (pids.isEmpty())
        return;
    const auto own = workspace_.ownPid();
    // A process that is no longer found running is skipped.
    for (const auto pid : pids)
        if (pid != own && workspace_.runningApplication(pid))
            workspace_.terminate(pid);
    // The refresh comes 0.2 s after the requests to quit, and is dropped if this object is gone by
    // then.
    deferred_.after(0.2, [this] { tracking_.scheduleActionRefresh(); });
}

} // namespace deze::workspaces

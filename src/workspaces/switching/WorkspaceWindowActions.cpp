#include "workspaces/switching/WorkspaceWindowActions.h"

#include "model/AppModel.h"
#include "platform/Platform.h"
#include "platform/Workspace.h"
#include "shell/Alerts.h"
#include "tracking/Tracking.h"
#include "workspaces/Workspaces.h"

namespace deze::workspaces {

std::optional<platform::AXElement> WorkspaceWindowActions::activateWindowOnWorkspace(
    const ManagedWorkspaceTask& workspace)
{
    auto& model = ws_.model();
    auto& platform = ws_.platform();
    if (!model.accessibilityTrusted())
        return std::nullopt;
    const auto numbers = ws_.windowNumbersInSpace(workspace);
    if (!numbers || numbers->isEmpty())
        return std::nullopt;
    auto& ax = platform.accessibility;
    const auto own = platform.workspace.ownPid();
    for (const auto& app : platform.workspace.runningApplications()) {
        if (app.activationPolicy != platform::ActivationPolicy::Regular || app.pid == own)
            continue;
        const auto windows = ax.copyAttributeValue(ax.applicationElement(app.pid), platform::ax::Windows);
        const auto* list = platform::axAs<platform::AXElementList>(windows);
        if (!list)
            continue;
        for (const auto& window : *list) {
            const auto number = ax.windowNumber(window);
            if (!number || !numbers->contains(*number))
                continue;
            if (app.bundleIdentifier == QStringLiteral("com.apple.finder")) {
                const auto title = ax.copyAttributeValue(window, platform::ax::Title);
                const auto* text = platform::axAs<QString>(title);
                if (!text || text->trimmed().isEmpty())
                    continue;
            }
            const auto minimized = ax.copyAttributeValue(window, platform::ax::Minimized);
            if (const auto* isMinimized = platform::axAs<bool>(minimized); isMinimized && *isMinimized)
                ax.setAttributeValue(window, platform::ax::Minimized, false);
            platform.workspace.unhide(app.pid);
            platform.workspace.activate(app.pid, platform::ActivationOption::None);
            raiseAXWindow(window, app.pid);
            return window;
        }
    }
    return std::nullopt;
}

void WorkspaceWindowActions::raiseAXWindow(const platform::AXElement& window, qint32 pid)
{
    auto& ax = ws_.platform().accessibility;
    ax.performAction(window, platform::ax::RaiseAction);
    if (!ws_.model().disableFrontmostAttribute())
        ax.setAttributeValue(ax.applicationElement(pid), platform::ax::Frontmost, true);
}

void WorkspaceWindowActions::confirmQuitWorkspaceApplications(const ManagedWorkspaceTask& workspace)
{
    shell::Alert alert;
    alert.messageText = QStringLiteral("Quit ") + workspace.name + QStringLiteral("?");
    alert.informativeText
        = QStringLiteral("Every open application with a window in this workspace will be quit. Continue?");
    alert.buttons = { QStringLiteral("Continue"), QStringLiteral("Cancel") };
    if (ws_.alerts().presentTaskbarAlert(alert, 0.5).response == shell::alertFirstButton)
        quitWorkspaceApplications(workspace);
}

void WorkspaceWindowActions::quitWorkspaceApplications(const ManagedWorkspaceTask& workspace)
{
    auto& platform = ws_.platform();
    const auto pids = ws_.processIDsInWorkspace(workspace);
    if (pids.isEmpty())
        return;
    const auto own = platform.workspace.ownPid();
    for (const auto pid : pids)
        if (pid != own && platform.workspace.runningApplication(pid))
            platform.workspace.terminate(pid);
    ws_.after(0.2, [this] { ws_.tracking().scheduleActionRefresh(); });
}

} // namespace deze::workspaces

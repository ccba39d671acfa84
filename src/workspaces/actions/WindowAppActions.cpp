#include "workspaces/actions/WindowAppActions.h"

#include "model/AppModel.h"
#include "platform/InputEvents.h"
#include "platform/Platform.h"
#include "platform/Workspace.h"
#include "tracking/Tracking.h"
#include "tracking/actions/Permissions.h"
#include "workspaces/WindowOperations.h"
#include "workspaces/Workspaces.h"

#include <memory>

namespace deze::workspaces {

namespace {
const QString notificationCenterID = QStringLiteral("deze:notification-center");
}

bool WindowAppActions::requireAccessibilityTrust()
{
    auto& ws = ops_.workspaces();
    if (ws.model().accessibilityTrusted())
        return true;
    if (!ws.options().legacyPermissionReset && ws.tracking().permissions().usesNewPermissionOnboarding())
        ws.tracking().showPermissionSetup(false);
    else
        ws.tracking().checkAccessibilityTrust();
    return false;
}

void WindowAppActions::minimizeGroupWindows(const RunningAppGroup& group)
{
    if (!requireAccessibilityTrust())
        return;
    auto& ax = ops_.workspaces().platform().accessibility;
    for (const auto& item : group.windows)
        if (const auto window = ops_.axWindowForItem(item))
            ax.setAttributeValue(*window, platform::ax::Minimized, true);
    ops_.workspaces().tracking().scheduleActionRefresh();
}

void WindowAppActions::minimizeGroup(const RunningAppGroup& group)
{
    if (!requireAccessibilityTrust())
        return;
    auto& ws = ops_.workspaces();
    auto& model = ws.model();
    auto& ax = ws.platform().accessibility;
    const auto method = model.hideAllUsing();
    for (const auto& item : group.windows) {
        const auto app = ws.platform().workspace.runningApplication(item.processIdentifier);
        if (!app)
            continue;
        const auto window = ops_.axWindowForItem(item);
        if (!window)
            continue;
        const QString key = item.bundleIdentifier && !item.bundleIdentifier->isEmpty()
            ? *item.bundleIdentifier
            : QString(QStringLiteral("pid:") + QString::number(item.processIdentifier));
        model.modify(
            state::previousWindowIDsByApplication, [&](StringMap& map) { map.insert(key, item.id); });
        if (model.includeSingleAppWindowsInPreviousStrips())
            model.set(state::singleAppPreviousWindowID, item.id);
        if (method == QStringLiteral("Hide")) {
            ws.platform().workspace.hide(item.processIdentifier);
        } else if (method == QStringLiteral("Hide + Minimize")) {
            ws.platform().workspace.hide(item.processIdentifier);
            ax.setAttributeValue(*window, platform::ax::Minimized, true);
        } else {
            ax.setAttributeValue(*window, platform::ax::Minimized, true);
        }
        if (model.artificialTabActivation())
            ops_.tracking().noteRecentWindow(item);
    }
    if (!model.artificialTabActivation())
        ws.tracking().scheduleActionRefresh();
}

void WindowAppActions::setGroupedListOpen(bool open, const QString& id)
{
    ops_.workspaces().model().modify(state::openGroupedLists, [&](StringSet& ids) {
        if (open)
            ids.insert(id);
        else
            ids.remove(id);
    });
}

void WindowAppActions::unfullscreenWorkspace(const ManagedWorkspaceTask& workspace)
{
    auto& ws = ops_.workspaces();
    const auto current = ws.currentWorkspace();
    if (!current || current->id != workspace.id)
        ws.switchToManagedWorkspace(workspace);
    // The window brought forward at 0.75 s is the one taken out of full screen at 1.0 s; a key
    // press would hit whatever has focus then, so none is sent when no window was found.
    auto found = std::make_shared<std::optional<platform::AXElement>>();
    ws.after(0.75, [&ws, workspace, found] { *found = ws.activateWindowOnWorkspace(workspace); });
    ws.after(1.0, [&ws, found] {
        if (*found)
            ws.platform().accessibility.setAttributeValue(**found, platform::ax::FullScreen, false);
    });
    ws.after(2.0, [&ws] { ws.tracking().refreshRunningApps({ .forceBadgeScan = true, .publish = true }); });
}

void WindowAppActions::postKeys(
    const QList<std::pair<std::uint16_t, bool>>& keys, const QList<std::uint64_t>& flags, bool allOrNothing)
{
    auto& input = ops_.workspaces().platform().inputEvents;
    if (!input.canCreateEventSource())
        return;
    QList<std::optional<platform::SyntheticEvent>> events;
    for (const auto& [code, down] : keys)
        events.append(input.createKeyboardEvent(code, down));
    if (allOrNothing)
        for (const auto& e : events)
            if (!e)
                return;
    for (qsizetype i = 0; i < events.size(); ++i) {
        if (!events[i])
            continue;
        events[i]->flags = flags.value(i, 0);
        input.post(*events[i], platform::EventTap::Hid);
    }
}

void WindowAppActions::activateApplicationForTask(const AttentionAppItem& item)
{
    using namespace platform::keys;
    if (item.id == notificationCenterID) {
        postKeys({ { N, true }, { N, false } }, { SecondaryFnFlag, SecondaryFnFlag }, true);
        return;
    }
    auto& ws = ops_.workspaces();
    auto& workspace = ws.platform().workspace;
    if (const auto app = workspace.runningApplication(item.processIdentifier)) {
        if (!app->bundlePath.isEmpty()) {
            ops_.tracking().openApplicationAtURL(app->bundlePath, item.bundleIdentifier);
        } else {
            workspace.unhide(app->pid);
            workspace.activate(app->pid, platform::ActivationOption::AllWindows);
        }
        ws.tracking().scheduleActionRefresh();
        return;
    }
    if (!item.bundleIdentifier || item.bundleIdentifier->isEmpty())
        return;
    const auto url = workspace.urlForApplication(*item.bundleIdentifier);
    if (!url)
        return;
    ops_.tracking().openApplicationAtURL(*url, item.bundleIdentifier);
    ws.tracking().scheduleActionRefresh();
}

void WindowAppActions::pressShowDesktopKey()
{
    auto& model = ops_.workspaces().model();
    if (model.settingsWindowVisible())
        model.set(state::settingsReshowAfterShowDesktop, !model.settingsReshowAfterShowDesktop());
    using namespace platform::keys;
    postKeys({ { F11, true }, { F11, false } }, { 0, 0 }, false);
}

void WindowAppActions::runLauncherActionThenRaise(
    const std::function<void()>& action, const QString& bundleIdentifier)
{
    if (action)
        action();
    auto& model = ops_.workspaces().model();
    if (model.quicklyLaunchAppleScriptBringToFront()
        && model.quicklyLaunchAppleScriptProcess() != QStringLiteral("None"))
        ops_.tracking().raiseFocusedWindowOfApplication(bundleIdentifier);
}

} // namespace deze::workspaces

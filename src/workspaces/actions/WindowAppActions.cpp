/*
 * Carries out window and application actions: minimizing a group, leaving full screen, bringing an
 * entry's application forward and sending synthetic keys. Minimizing passes
 * requireAccessibilityTrust() first and finds its accessibility windows through axWindowForItem().
 * Steps that must wait for a Space switch are put off with timers, and tracking is asked for a
 * refresh where the window list may have changed. What has to be remembered, such as previous
 * window ids and open grouped lists, is kept in the model.
 */
#include "workspaces/actions/WindowAppActions.h"

#include "model/AppModel.h"
#include "platform/InputEvents.h"
#include "platform/Workspace.h"
#include "tracking/Tracking.h"
#include "tracking/accessibility/AccessibilityAccess.h"
#include "tracking/actions/Permissions.h"
#include "tracking/spaces/CurrentWorkspace.h"
#include "workspaces/switching/SpaceSwitcher.h"
#include "workspaces/switching/WorkspaceWindowActions.h"

#include <algorithm>
#include <memory>

namespace deze::workspaces {

// Returns false even when it has just brought up the permission request, so the caller drops its
// action and the user has to repeat it. The legacy reset option forces the older check even where
// the new onboarding is in use.
bool WindowAppActions::requireAccessibilityTrust()
{
    if (model_.accessibilityTrusted())
        return true;
    if (!legacyPermissionReset_ && tracking_.permissions().usesNewPermissionOnboarding())
        tracking_.showPermissionSetup(false);
    else
        tracking_.checkAccessibilityTrust();
    return false;
}

void WindowAppActions::minimizeGroupWindows(const RunningAppGroup& group)
{
    if (!requireAccessibilityTrust())
        return;
    auto& ax = accessibility_;
    for (const auto& item : group.windows)
        if (const auto window = axWindowForItem(item))
            ax.setAttributeValue(*window, platform::ax::Minimized, true);
    tracking_.scheduleActionRefresh();
}

void WindowAppActions::minimizeGroup(const RunningAppGroup& group)
{
    if (!requireAccessibilityTrust())
        return;
    auto& model = model_;
    auto& ax = accessibility_;
    const auto method = model.hideAllUsing();
    for (const auto& item : group.windows) {
        const auto app = workspace_.runningApplication(item.processIdentifier);
        // An item whose application or window is not found is skipped before anything is recorded,
        // so it never becomes a previous window.
        if (!app)
            continue;
        const auto window = axWindowForItem(item);
        if (!window)
            continue;
        // Without a bundle identifier the process id stands in: pid 412 gives the key "pid:412".
        const QString key = item.bundleIdentifier && !item.bundleIdentifier->isEmpty()
            ? *item.bundleIdentifier
            : QString(QStringLiteral("pid:") + QString::number(item.processIdentifier));
        // One entry per application: when a group holds windows "a" and "b" of the same
        // application, "b" replaces "a", so the last one in group order is remembered.
        model.modify(
            state::previousWindowIDsByApplication, [&](StringMap& map) { map.insert(key, item.id); });
        if (model.includeSingleAppWindowsInPreviousStrips())
            model.set(state::singleAppPreviousWindowID, item.id);
        if (method == QStringLiteral("Hide")) {
            workspace_.hide(item.processIdentifier);
        } else if (method == QStringLiteral("Hide + Minimize")) {
            workspace_.hide(item.processIdentifier);
            ax.setAttributeValue(*window, platform::ax::Minimized, true);
        } else {
            ax.setAttributeValue(*window, platform::ax::Minimized, true);
        }
        if (model.artificialTabActivation())
            tracking_.noteRecentWindow(item);
    }
    // With artificial tab activation each window was noted in the loop instead, and no refresh is
    // scheduled.
    if (!model.artificialTabActivation())
        tracking_.scheduleActionRefresh();
}

void WindowAppActions::setGroupedListOpen(bool open, const QString& id)
{
    model_.modify(state::openGroupedLists, [&](StringSet& ids) {
        if (open)
            ids.insert(id);
        else
            ids.remove(id);
    });
}

void WindowAppActions::unfullscreenWorkspace(const ManagedWorkspaceTask& workspace)
{
    const auto current = tracking::currentManagedWorkspace(model_);
    if (!current || current->id != workspace.id)
        switcher_.switchToManagedWorkspace(workspace);
    // The window brought forward at 0.75 s is the one taken out of full screen at 1.0 s; a key
    // press would hit whatever has focus then, so none is sent when no window was found.
    auto found = std::make_shared<std::optional<platform::AXElement>>();
    // All the delays count from this call, so 0.25 s lies between the first two steps. The shared
    // pointer carries the window from one to the other.
    deferred_.after(
        0.75, [this, workspace, found] { *found = windowActions_.activateWindowOnWorkspace(workspace); });
    deferred_.after(1.0, [this, found] {
        if (*found)
            accessibility_.setAttributeValue(**found, platform::ax::FullScreen, false);
    });
    deferred_.after(
        2.0, [this] { tracking_.refreshRunningApps({ .forceBadgeScan = true, .publish = true }); });
}

void WindowAppActions::postKeys(
    const QList<std::pair<std::uint16_t, bool>>& keys, const QList<std::uint64_t>& flags, bool allOrNothing)
{
    auto& input = inputEvents_;
    if (!input.canCreateEventSource())
        return;
    QList<std::optional<platform::SyntheticEvent>> events;
    for (const auto& [code, down] : keys)
        events.append(input.createKeyboardEvent(code, down));
    // Every event is created before the first is posted, so with allOrNothing a failed key-up
    // cannot leave its key-down sent alone. Without it, the events that could be created are still
    // posted.
    if (allOrNothing)
        for (const auto& e : events)
            if (!e)
                return;
    for (qsizetype i = 0; i < events.size(); ++i) {
        if (!events[i])
            continue;
        // A flags list shorter than the keys gives 0 for the rest.
        events[i]->flags = flags.value(i, 0);
        input.post(*events[i], platform::EventTap::Hid);
    }
}

void WindowAppActions::activateApplicationForTask(const AttentionAppItem& item)
{
    using namespace platform::keys;
    if (item.id == notificationCenterTaskID) {
        postKeys({ { N, true }, { N, false } }, { SecondaryFnFlag, SecondaryFnFlag }, true);
        return;
    }
    // A window's entry brings that window forward, as its tab does; once it has closed, its
    // application stands in for it.
    if (item.window) {
        const auto& tasks = model_.runningApps();
        if (const auto task = std::ranges::find(tasks, item.window->taskID, &RunningAppItem::id);
            task != tasks.end()) {
            tracking_.activateTask(*task, false);
            return;
        }
    }
    auto& workspace = workspace_;
    // A running application is reopened by its bundle path; one without a path is unhidden, then
    // activated with all its windows. One that is not running can only be found by bundle
    // identifier, and without that nothing happens.
    if (const auto app = workspace.runningApplication(item.processIdentifier)) {
        if (!app->bundlePath.isEmpty()) {
            tracking_.openApplicationAtURL(app->bundlePath, item.bundleIdentifier);
        } else {
            workspace.unhide(app->pid);
            workspace.activate(app->pid, platform::ActivationOption::AllWindows);
        }
        tracking_.scheduleActionRefresh();
        return;
    }
    if (!item.bundleIdentifier || item.bundleIdentifier->isEmpty())
        return;
    const auto url = workspace.urlForApplication(*item.bundleIdentifier);
    if (!url)
        return;
    tracking_.openApplicationAtURL(*url, item.bundleIdentifier);
    tracking_.scheduleActionRefresh();
}

void WindowAppActions::pressShowDesktopKey()
{
    auto& model = model_;
    // Toggled, not set: a second press with the settings window visible clears the mark again.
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
    // Checked even when the action is empty, and straight after it returns.
    auto& model = model_;
    if (model.quicklyLaunchAppleScriptBringToFront()
        && model.quicklyLaunchAppleScriptProcess() != QStringLiteral("None"))
        tracking_.raiseFocusedWindowOfApplication(bundleIdentifier);
}

std::optional<platform::AXElement> WindowAppActions::axWindowForItem(const RunningAppItem& item)
{
    auto& access = tracking_.accessibilityAccess();
    const auto windows = access.copyAXWindows(item.processIdentifier);
    // No window list and an empty one both give nullopt, and the minimizing callers then pass over
    // the item.
    if (!windows || windows->isEmpty())
        return std::nullopt;
    return access.axWindowForItem(item, *windows);
}

} // namespace deze::workspaces

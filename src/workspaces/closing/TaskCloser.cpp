/*
 * Closes task windows and groups and takes closed tasks out of the model. closeWindowItem(),
 * closeCustomGroup() and closeGroupWindows() first give way to a running pop-up session, then
 * split by place: full-screen workspaces go through the workspace close, the rest through the
 * desktop-space calls of the window operations. The perform methods do the closing directly.
 * forgetClosedTasks() keeps the row, order, groups and colours in agreement afterwards.
 */
#include "workspaces/closing/TaskCloser.h"

#include "model/AppModel.h"
#include "model/EntryId.h"
#include "platform/Accessibility.h"
#include "platform/Defaults.h"
#include "platform/Workspace.h"
#include "shell/Alerts.h"
#include "tracking/Tracking.h"
#include "tracking/grouping/CustomGroups.h"
#include "tracking/order/WorkspaceTaskItems.h"
#include "workspaces/WindowOperations.h"
#include "workspaces/closing/CloseGuard.h"

#include <QSet>

namespace deze::workspaces {

namespace {
const QString finderID = QStringLiteral("com.apple.finder");
} // namespace

// A missing window, a missing button and a failed press all give false, so the caller cannot tell
// them apart.
bool TaskCloser::pressCloseButton(const RunningAppItem& item)
{
    const auto window = ops_.axWindowForItem(item);
    if (!window)
        return false;
    auto& ax = accessibility_;
    const auto value = ax.copyAttributeValue(*window, platform::ax::CloseButton);
    const auto* button = platform::axAs<platform::AXElement>(value);
    if (!button || button->isNull())
        return false;
    return ax.performAction(*button, platform::ax::PressAction) == platform::AXError::Success;
}

// Collects the space ids first, then walks the model's list, so the result follows that list and
// not the order of the windows. windowsInWorkspaces may be null; otherwise it receives the ids of
// the windows that have a space.
WorkspaceList TaskCloser::workspacesOfWindows(const TaskList& windows, StringSet* windowsInWorkspaces)
{
    StringSet workspaceIDs;
    for (const auto& window : windows)
        if (const auto space = tracking_.spaceOfTaskEntry(window)) {
            workspaceIDs.insert(space->id);
            if (windowsInWorkspaces)
                windowsInWorkspaces->insert(window.id);
        }
    WorkspaceList list;
    for (const auto& entry : model_.managedWorkspaceTasks())
        if (workspaceIDs.contains(entry.id)) {
            list.append(entry);
            // Removing the id keeps a workspace from being added twice.
            workspaceIDs.remove(entry.id);
        }
    return list;
}

bool TaskCloser::anyInFullScreenWorkspace(const TaskList& windows)
{
    for (const auto& window : windows)
        if (tracking_.spaceOfTaskEntry(window))
            return true;
    return false;
}

// Without zudizovDovrinMode the stretch setting is not consulted at all.
bool TaskCloser::stretchExemption() const
{
    if (!model_.zudizovDovrinMode())
        return false;
    return model_.speedOverriddenBool(u"stretchToFit", model_.taskbarStretchToFit());
}

// Clears group membership, forced ungrouping and colours in either case; keepInRow spares the
// running lists and the order.
void TaskCloser::forgetClosedTasks(const StringSet& ids, bool keepInRow, bool scheduleRefresh)
{
    auto& model = model_;
    const auto drop = [&ids](TaskList& list) {
        list.removeIf([&ids](const RunningAppItem& item) { return ids.contains(item.id); });
    };
    if (!keepInRow) {
        model.modify(state::runningApps, drop);
        tracking_.workspaceTaskItems().refreshTabTimestamps();
        // drop() is given the dereferenced optional, so a scan result must exist.
        if (model.scannedRunningApps())
            model.modify(state::scannedRunningApps, [&](OptionalTaskList& list) { drop(*list); });
        auto order = model.taskOrder();
        order.removeIf([&ids](const QString& id) { return ids.contains(id); });
        model.set(setting::taskOrder, order);
    }
    auto members = model.customGroupMembers();
    auto ungrouped = model.forcedUngroupedWindows();
    for (const auto& id : ids) {
        members.remove(id);
        ungrouped.remove(id);
    }
    model.set(setting::customGroupMembers, members);
    model.set(setting::forcedUngroupedWindows, ungrouped);
    model.modify(state::liveTabColors, [&](StringMap& colors) {
        for (const auto& id : ids)
            colors.remove(id);
    });
    model.modify(state::manualLiveColorIDs, [&](StringSet& manual) { manual.subtract(ids); });
    // Pruning follows the member change, which is what can leave a group empty, and comes before
    // the groups are saved.
    tracking_.customGroups().pruneEmptyCustomGroups();
    model.persist(SettingId::taskOrder);
    tracking_.saveCustomGroups();
    if (scheduleRefresh)
        tracking_.scheduleActionRefresh();
}

void TaskCloser::closeWindowItem(const RunningAppItem& item)
{
    if (ops_.popupCloseSessionRunning()) {
        ops_.presentCloseResults(CloseGuard::busySelectedOperation);
        return;
    }
    if (const auto space = tracking_.spaceOfTaskEntry(item)) {
        ops_.closeWorkspace(*space);
        return;
    }
    ops_.closeWindowItemOnDesktopSpace(item, ops_.makeCloseVerificationTargets({ item }));
}

// A workspace entry closes as a workspace, without a press. A window's task is forgotten after a
// successful press; a failed one leaves the row unchanged.
void TaskCloser::performCloseWindowItem(const RunningAppItem& item)
{
    for (const auto& entry : model_.managedWorkspaceTasks())
        if (EntryId::workspace(entry.id).text() == item.id) {
            ops_.closeWorkspace(entry);
            return;
        }
    if (!ops_.requestAccessibilityForClose())
        return;
    if (!pressCloseButton(item))
        return;
    forgetClosedTasks({ item.id }, stretchExemption());
}

// True means the user agreed, not that the application has quit.
bool TaskCloser::confirmCloseTaskGroup(const RunningAppItem& item)
{
    shell::Alert alert;
    alert.messageText = item.appName
        + QStringLiteral(" will be terminated and all windows in this group will be closed. Continue?");
    alert.buttons = { QStringLiteral("Continue"), QStringLiteral("Cancel") };
    if (alerts_.presentTaskbarAlert(alert, 0.5).response != shell::alertFirstButton)
        return false;
    terminateTaskGroup(item);
    return true;
}

void TaskCloser::terminateTaskGroup(const RunningAppItem& item)
{
    if (item.bundleIdentifier != finderID) {
        if (workspace_.runningApplication(item.processIdentifier))
            workspace_.terminate(item.processIdentifier);
        return;
    }
    // The file manager keeps running; its windows close one by one.
    TaskList finderWindows;
    // Gathers the Finder tasks into a separate list, not just the given item, because
    // forgetClosedTasks() edits runningApps and must not disturb the loop that closes them.
    for (const auto& task : model_.runningApps())
        if (task.bundleIdentifier == finderID)
            finderWindows.append(task);
    for (const auto& window : finderWindows)
        closeWindowItem(window);
}

void TaskCloser::closeCustomGroup(const RunningAppGroup& group)
{
    if (ops_.popupCloseSessionRunning()) {
        ops_.presentCloseResults(CloseGuard::busySelectedOperation);
        return;
    }
    // One window on a full-screen workspace sends the entire group down the direct path, where
    // closeWindowsAndWorkspaces() sorts the windows.
    if (anyInFullScreenWorkspace(group.windows))
        performCloseCustomGroup(group);
    else
        ops_.closeCustomGroupOnDesktopSpace(group);
}

void TaskCloser::performCloseCustomGroup(const RunningAppGroup& group)
{
    if (!group.isCustom)
        return;
    auto& model = model_;
    closeWindowsAndWorkspaces(
        group.windows, false, [this](const RunningAppItem& window) { performCloseWindowItem(window); });
    // The rest of the group id is the key stored as each member's value. With a and b under k1 and
    // c under k2, closing k1 leaves c, and also clears members of k1 that are not in
    // group.windows.
    const auto key = EntryId::fromText(group.id).rest().toString();
    auto members = model.customGroupMembers();
    members.removeIf([&key](const auto& entry) { return entry.value() == key; });
    model.set(setting::customGroupMembers, members);
    auto names = model.customGroupNames();
    names.remove(key);
    model.set(setting::customGroupNames, names);
    auto icons = model.customGroupIcons();
    icons.remove(key);
    model.set(setting::customGroupIcons, icons);
    tracking_.saveCustomGroups();
    tracking_.scheduleActionRefresh();
}

void TaskCloser::closeGroupWindows(const RunningAppGroup& group, bool strict)
{
    if (ops_.popupCloseSessionRunning()) {
        ops_.presentCloseResults(CloseGuard::busySelectedOperation);
        return;
    }
    if (anyInFullScreenWorkspace(group.windows))
        performCloseGroupWindows(group, strict);
    else
        ops_.closeGroupWindowsOnDesktopSpace(group, strict);
}

void TaskCloser::performCloseGroupWindows(const RunningAppGroup& group, bool strict)
{
    if (!ops_.requestAccessibilityForClose())
        return;
    StringSet ids;
    for (const auto& window : group.windows)
        ids.insert(window.id);
    closeWindowsAndWorkspaces(
        group.windows, strict, [this](const RunningAppItem& window) { pressCloseButton(window); });
    // Forgets the whole group, whatever each press returned; the verification set up in the call
    // above follows the windows themselves.
    forgetClosedTasks(ids);
}

void TaskCloser::closeWindowsAndWorkspaces(
    const TaskList& windows, bool strict, const std::function<void(const RunningAppItem&)>& closeOne)
{
    // Targets are made before anything closes, while the windows can still be identified.
    const auto targets = ops_.makeCloseVerificationTargets(windows);
    StringSet inWorkspaces;
    const auto toClose = workspacesOfWindows(windows, &inWorkspaces);
    // With A on the desktop and B on workspace W, closeOne gets A and the sequence gets W, which
    // covers B.
    for (const auto& window : windows)
        if (!inWorkspaces.contains(window.id) && EntryId::kindOf(window.id) != EntryId::Kind::Workspace)
            closeOne(window);
    if (toClose.isEmpty()) {
        ops_.scheduleCloseVerification(targets, 0);
    } else {
        // Verification waits until the sequence has ended, since windows on those workspaces may
        // be open until then. The targets are captured by value because this call may have
        // returned by that time.
        ops_.startWorkspaceCloseSequence(toClose, std::nullopt, false, strict, std::nullopt,
            [this, targets] { ops_.scheduleCloseVerification(targets, 0); });
    }
}

} // namespace deze::workspaces

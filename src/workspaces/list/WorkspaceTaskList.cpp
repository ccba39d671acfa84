#include "workspaces/list/WorkspaceTaskList.h"

#include "model/AppModel.h"
#include "platform/Accessibility.h"
#include "platform/Platform.h"
#include "platform/Workspace.h"
#include "tracking/Tracking.h"
#include "tracking/order/WorkspaceTaskItems.h"
#include "tracking/spaces/CurrentWorkspace.h"
#include "workspaces/Workspaces.h"
#include "workspaces/state/WorkspaceStateTables.h"

namespace deze::workspaces {

void WorkspaceTaskList::refreshManagedWorkspaceTasks()
{
    auto& model = ws_.model();
    const auto old = model.managedWorkspaceTasks();
    StringSet oldIDs;
    for (const auto& task : old)
        oldIDs.insert(task.id);

    const auto read = ws_.readManagedWorkspaceTasks();
    WorkspaceList list = read.value_or(WorkspaceList());

    if (!list.isEmpty() && !tracking::currentWorkspaceID(list)) {
        auto it = std::find_if(list.begin(), list.end(), [](const auto& t) { return t.isDesktopSpace; });
        (it != list.end() ? *it : list.first()).isCurrent = true;
    }
    StringSet newIDs;
    for (const auto& task : list)
        newIDs.insert(task.id);
    WorkspaceList discovered;
    for (const auto& task : list)
        if (!task.isDesktopSpace && !oldIDs.contains(task.id))
            discovered.append(task);

    // Without an answer from the window server the stored placements and per-workspace tables are
    // kept: the Spaces are most likely still there and come back with the next read.
    if (read) {
        const auto desktopIDs = model.forcedDesktopWorkspaceIDs() & newIDs;
        model.set(setting::forcedDesktopWorkspaceIDs, desktopIDs);
        auto hosts = model.forcedWorkspacePlacementHosts();
        hosts.removeIf(
            [&](const auto& e) { return !newIDs.contains(e.key()) || !newIDs.contains(e.value()); });
        model.set(setting::forcedWorkspacePlacementHosts, hosts);
    }

    const auto oldCurrent = tracking::currentWorkspaceID(old);
    const auto newCurrent = tracking::currentWorkspaceID(list);
    if (model.workspaceTaskbarBehavior() == QStringLiteral("desktop")) {
        model.set(state::pendingWorkspaceColorRestoreID, std::nullopt);
        model.set(state::pendingWorkspaceTaskbarRestoreID, std::nullopt);
    } else if (oldCurrent && newCurrent && *oldCurrent != *newCurrent) {
        model.set(state::pendingWorkspaceColorRestoreID, newCurrent);
        model.set(state::pendingWorkspaceTaskbarRestoreID, newCurrent);
        model.set(state::previousManagedWorkspaceID, oldCurrent);
    } else if (!oldCurrent && newCurrent && model.restoredRestartWorkspaceBackup()) {
        if (model.workspaceTemporaryColorTables().contains(*newCurrent))
            model.set(state::pendingWorkspaceColorRestoreID, newCurrent);
        if (ws_.stateTables().hasTaskbarState(*newCurrent))
            model.set(state::pendingWorkspaceTaskbarRestoreID, newCurrent);
        model.set(state::restoredRestartWorkspaceBackup, false);
    }

    if (list != model.managedWorkspaceTasks()) {
        model.set(state::managedWorkspaceTasks, list);
        TaskList items = model.runningApps();
        for (const auto& task : list)
            items.append(ws_.tracking().workspaceTaskItems().makeWorkspaceTaskItem(task));
        ws_.tracking().workspaceTaskItems().updateTabTimestamps(items);
    }

    if (!discovered.isEmpty()) {
        ws_.tracking().reconcileWorkspaceTaskState(discovered);
        if (model.expertRemoveDuplicateTabWhenWSDiscovered()) {
            StringSet ids;
            for (const auto& task : discovered)
                ids.insert(task.id);
            for (const double delay : { 0.25, 0.75 })
                ws_.after(delay, [this, ids] { reconcileDiscoveredWorkspaces(ids); });
        }
    }

    ws_.placeWorkspacesForDesktopBehavior();

    if (read)
        pruneWorkspaceTables(newIDs);

    auto assigned = model.workspaceAssignedDisplayNames();
    StringSet taken(assigned.cbegin(), assigned.cend());
    WorkspaceList toResolve;
    for (const auto& task : list) {
        if (assigned.contains(task.id))
            continue;
        const QString base = task.isDesktopSpace ? QStringLiteral("Desktop") : task.name;
        for (int n = 1;; ++n) {
            const QString name = base + QStringLiteral(" WS") + QString::number(n);
            if (taken.contains(name))
                continue;
            assigned.insert(task.id, name);
            taken.insert(name);
            break;
        }
        if (model.expertAttemptResolveWorkspaceTitles() && !task.isDesktopSpace)
            toResolve.append(task);
    }
    model.set(state::workspaceAssignedDisplayNames, assigned);
    for (const auto& task : toResolve)
        resolveWorkspaceTitle(task);

    ws_.updateWorkspaceTitleResolveTimer();
}

void WorkspaceTaskList::pruneWorkspaceTables(const StringSet& ids)
{
    auto& model = ws_.model();
    auto stale = [&ids](const auto& e) { return !ids.contains(e.key()); };
    model.modify(state::workspaceCustomTitles, [&](StringMap& m) { m.removeIf(stale); });
    model.set(state::userNamedWorkspaceIDs, model.userNamedWorkspaceIDs() & ids);
    model.modify(state::workspaceAssignedDisplayNames, [&](StringMap& m) { m.removeIf(stale); });
    model.modify(state::workspaceTemporaryColorTables, [&](ColorTables& m) { m.removeIf(stale); });
    ws_.stateTables().pruneTaskbarStates(ids);
}

void WorkspaceTaskList::reconcileDiscoveredWorkspaces(const StringSet& ids)
{
    if (!ws_.model().expertRemoveDuplicateTabWhenWSDiscovered())
        return;
    WorkspaceList tasks;
    for (const auto& task : ws_.model().managedWorkspaceTasks())
        if (!task.isDesktopSpace && ids.contains(task.id))
            tasks.append(task);
    if (!tasks.isEmpty())
        ws_.tracking().reconcileWorkspaceTaskState(tasks);
}

void WorkspaceTaskList::resolveWorkspaceTitle(const ManagedWorkspaceTask& workspace)
{
    auto& model = ws_.model();
    if (!model.expertAttemptResolveWorkspaceTitles() || model.userNamedWorkspaceIDs().contains(workspace.id))
        return;
    const auto numbers = ws_.windowNumbersInSpace(workspace);
    if (!numbers || numbers->isEmpty())
        return;
    auto& platform = ws_.platform();
    const auto own = platform.workspace.ownPid();
    for (const auto& app : platform.workspace.runningApplications()) {
        if (app.pid == own || app.activationPolicy != platform::ActivationPolicy::Regular)
            continue;
        const auto windows = platform.accessibility.copyAttributeValue(
            platform.accessibility.applicationElement(app.pid), platform::ax::Windows);
        const auto* list = platform::axAs<platform::AXElementList>(windows);
        if (!list)
            continue;
        for (const auto& window : *list) {
            const auto number = platform.accessibility.windowNumber(window);
            if (!number || !numbers->contains(*number))
                continue;
            const auto title = platform.accessibility.copyAttributeValue(window, platform::ax::Title);
            const auto* text = platform::axAs<QString>(title);
            if (!text || text->trimmed().isEmpty())
                continue;
            if (model.workspaceCustomTitles().value(workspace.id) != *text)
                model.modify(
                    state::workspaceCustomTitles, [&](StringMap& m) { m.insert(workspace.id, *text); });
            return;
        }
    }
}

} // namespace deze::workspaces

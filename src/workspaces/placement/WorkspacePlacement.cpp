/*
 * Records whether a workspace belongs under the desktop or under another workspace, and gives it a
 * place in the task order. Every route ends in placeWorkspaceTask, which keeps a workspace out of
 * the desktop set when it has a host and out of the host map when it is on the desktop.
 */
#include "workspaces/placement/WorkspacePlacement.h"

#include "model/AppModel.h"
#include "model/EntryId.h"
#include "tracking/Tracking.h"
#include "tracking/order/WorkspaceTaskItems.h"
#include "tracking/spaces/CurrentWorkspace.h"

#include <algorithm>

namespace deze::workspaces {

void WorkspacePlacement::placeWorkspaceTask(
    const ManagedWorkspaceTask& task, const ManagedWorkspaceTask& host)
{
    // A workspace can't host itself.
    if (task.id == host.id)
        return;
    auto desktop = model_.forcedDesktopWorkspaceIDs();
    auto hosts = model_.forcedWorkspacePlacementHosts();
    if (host.isDesktopSpace) {
        desktop.insert(task.id);
        hosts.remove(task.id);
    } else {
        desktop.remove(task.id);
        hosts.insert(task.id, host.id);
    }
    // Both are stored under their own keys when they change.
    model_.set(setting::forcedDesktopWorkspaceIDs, desktop);
    model_.set(setting::forcedWorkspacePlacementHosts, hosts);

    const QString entry = EntryId::workspace(task.id).text();
    // An existing place is kept, so repeated calls on each refresh don't move the tab.
    if (model_.taskOrder().contains(entry))
        return;
    QStringList order = model_.taskOrder();
    // Tabs without a stored place are added first; otherwise the new entry would come before tabs
    // already running.
    auto append = [&](const QString& id) {
        if (id != entry && !order.contains(id))
            order.append(id);
    };
    for (const auto& item : model_.runningApps())
        append(item.id);
    const auto scope = tracking_.workspaceTaskItems().currentWorkspaceScopeIDs();
    QStringList scopeIDs(scope.cbegin(), scope.cend());
    // The ids come from a set, so sorting makes their order predictable.
    std::sort(scopeIDs.begin(), scopeIDs.end());
    for (const auto& id : scopeIDs)
        append(id);
    if (model_.newWindowsGo() == QStringLiteral("first"))
        order.prepend(entry);
    else
        order.append(entry);
    model_.set(setting::taskOrder, order);
    model_.persist(SettingId::taskOrder);
}

void WorkspacePlacement::placeWorkspacesForDesktopBehavior()
{
    if (model_.workspaceTaskbarBehavior() != QStringLiteral("desktop"))
        return;
    const auto desktop = tracking::desktopManagedWorkspace(model_);
    if (!desktop)
        return;
    // A copy, since placing writes to the model during the loop.
    const auto list = model_.managedWorkspaceTasks();
    for (const auto& task : list)
        if (!task.isDesktopSpace)
            placeWorkspaceTask(task, *desktop);
}

void WorkspacePlacement::moveWorkspaceTask(const ManagedWorkspaceTask& task, const ManagedWorkspaceTask& host)
{
    const auto desktop = tracking::desktopManagedWorkspace(model_);
    const auto current = tracking::currentManagedWorkspace(model_);
    // Unless the desktop is known to be current, the switch comes first and the placement follows
    // 0.15 s later.
    if (desktop && !(current && current->id == desktop->id)) {
        switchToWorkspace_(*desktop);
        deferred_.after(0.15, [this, task, host] { placeWorkspaceTask(task, host); });
        return;
    }
    placeWorkspaceTask(task, host);
}

} // namespace deze::workspaces

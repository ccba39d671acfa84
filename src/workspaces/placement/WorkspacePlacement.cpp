#include "workspaces/placement/WorkspacePlacement.h"

#include "model/AppModel.h"
#include "model/EntryId.h"
#include "tracking/Tracking.h"
#include "tracking/order/WorkspaceTaskItems.h"
#include "workspaces/Workspaces.h"

#include <algorithm>

namespace deze::workspaces {

void WorkspacePlacement::placeWorkspaceTask(
    const ManagedWorkspaceTask& task, const ManagedWorkspaceTask& host)
{
    if (task.id == host.id)
        return;
    auto& model = ws_.model();
    auto desktop = model.forcedDesktopWorkspaceIDs();
    auto hosts = model.forcedWorkspacePlacementHosts();
    if (host.isDesktopSpace) {
        desktop.insert(task.id);
        hosts.remove(task.id);
    } else {
        desktop.remove(task.id);
        hosts.insert(task.id, host.id);
    }
    // Both are stored under their own keys when they change.
    model.set(setting::forcedDesktopWorkspaceIDs, desktop);
    model.set(setting::forcedWorkspacePlacementHosts, hosts);

    const QString entry = EntryId::workspace(task.id).text();
    if (model.taskOrder().contains(entry))
        return;
    QStringList order = model.taskOrder();
    auto append = [&](const QString& id) {
        if (id != entry && !order.contains(id))
            order.append(id);
    };
    for (const auto& item : model.runningApps())
        append(item.id);
    const auto scope = ws_.tracking().workspaceTaskItems().currentWorkspaceScopeIDs();
    QStringList scopeIDs(scope.cbegin(), scope.cend());
    std::sort(scopeIDs.begin(), scopeIDs.end());
    for (const auto& id : scopeIDs)
        append(id);
    if (model.newWindowsGo() == QStringLiteral("first"))
        order.prepend(entry);
    else
        order.append(entry);
    model.set(setting::taskOrder, order);
    model.persist(SettingId::taskOrder);
}

void WorkspacePlacement::placeWorkspacesForDesktopBehavior()
{
    auto& model = ws_.model();
    if (model.workspaceTaskbarBehavior() != QStringLiteral("desktop"))
        return;
    const auto desktop = ws_.desktopWorkspace();
    if (!desktop)
        return;
    const auto list = model.managedWorkspaceTasks();
    for (const auto& task : list)
        if (!task.isDesktopSpace)
            placeWorkspaceTask(task, *desktop);
}

void WorkspacePlacement::moveWorkspaceTask(const ManagedWorkspaceTask& task, const ManagedWorkspaceTask& host)
{
    const auto desktop = ws_.desktopWorkspace();
    const auto current = ws_.currentWorkspace();
    if (desktop && !(current && current->id == desktop->id)) {
        ws_.switchToManagedWorkspace(*desktop);
        ws_.after(0.15, [this, task, host] { placeWorkspaceTask(task, host); });
        return;
    }
    placeWorkspaceTask(task, host);
}

} // namespace deze::workspaces

/*
 * Looks up the current workspace or the desktop Space by scanning a list in order and stopping at
 * the first match. The model-based functions share the list-based search. Results are copies, so
 * they stay valid when the model's list changes later, and an empty list gives nothing.
 */
#include "tracking/spaces/CurrentWorkspace.h"

#include "model/AppModel.h"

namespace deze::tracking {

std::optional<ManagedWorkspaceTask> currentWorkspaceIn(const QList<ManagedWorkspaceTask>& workspaces)
{
    for (const auto& workspace : workspaces)
        if (workspace.isCurrent)
            return workspace;
    return std::nullopt;
}

std::optional<QString> currentWorkspaceID(const std::optional<QList<ManagedWorkspaceTask>>& workspaces)
{
    if (!workspaces)
        return std::nullopt;
    if (const auto current = currentWorkspaceIn(*workspaces))
        return current->id;
    return std::nullopt;
}

std::optional<ManagedWorkspaceTask> currentManagedWorkspace(const AppModel& model)
{
    return currentWorkspaceIn(model.managedWorkspaceTasks());
}

std::optional<ManagedWorkspaceTask> desktopManagedWorkspace(const AppModel& model)
{
    for (const auto& task : model.managedWorkspaceTasks())
        if (task.isDesktopSpace)
            return task;
    return std::nullopt;
}

bool isCurrentWorkspaceNonDesktop(const AppModel& model)
{
    if (model.workspaceTaskbarBehavior() != QLatin1String("desktop"))
        return false;
    const auto current = currentManagedWorkspace(model);
    // With no current workspace the answer is false, the same as on a desktop Space.
    return current && !current->isDesktopSpace;
}

} // namespace deze::tracking

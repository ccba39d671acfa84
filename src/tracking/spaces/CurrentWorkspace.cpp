#include "tracking/spaces/CurrentWorkspace.h"

#include "model/AppModel.h"

namespace deze::tracking {

std::optional<ManagedWorkspaceTask> currentManagedWorkspace(const AppModel& model)
{
    for (const auto& workspace : model.managedWorkspaceTasks())
        if (workspace.isCurrent)
            return workspace;
    return std::nullopt;
}

bool isCurrentWorkspaceNonDesktop(const AppModel& model)
{
    if (model.workspaceTaskbarBehavior() != QLatin1String("desktop"))
        return false;
    const auto current = currentManagedWorkspace(model);
    return current && !current->isDesktopSpace;
}

} // namespace deze::tracking

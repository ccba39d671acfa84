#pragma once

#include "model/TaskRecords.h"

#include <optional>

namespace deze {
class AppModel;
}

namespace deze::tracking {

// The first workspace of a list marked current; none when no entry is.
std::optional<ManagedWorkspaceTask> currentWorkspaceIn(const QList<ManagedWorkspaceTask>& workspaces);
// The identifier of that workspace; none also when there is no list.
std::optional<QString> currentWorkspaceID(const std::optional<QList<ManagedWorkspaceTask>>& workspaces);
// The same among the model's managed workspaces.
std::optional<ManagedWorkspaceTask> currentManagedWorkspace(const AppModel& model);
// The first desktop Space among the model's managed workspaces.
std::optional<ManagedWorkspaceTask> desktopManagedWorkspace(const AppModel& model);

// True in the artificial desktop mode while a workspace other than a desktop Space is current:
// the task list is then left alone.
bool isCurrentWorkspaceNonDesktop(const AppModel& model);

} // namespace deze::tracking

#pragma once

#include "model/TaskRecords.h"

#include <optional>

namespace deze {
class AppModel;
}

namespace deze::tracking {

// The first managed workspace marked current; none when no entry is.
std::optional<ManagedWorkspaceTask> currentManagedWorkspace(const AppModel& model);

// True in the artificial desktop mode while a workspace other than a desktop Space is current:
// the task list is then left alone.
bool isCurrentWorkspaceNonDesktop(const AppModel& model);

} // namespace deze::tracking

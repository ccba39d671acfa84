#pragma once

#include "model/TaskRecords.h"

#include <functional>

namespace deze {
class AppModel;
}
namespace deze::shell {
class Alerts;
}

namespace deze::tracking {

// The title of a workspace task: the user's temporary title, else the name the Spaces refresh
// assigned, else "Desktop WS1" for a desktop or the Space's name followed by " WS1".
QString workspaceDisplayTitle(const AppModel& model, const ManagedWorkspaceTask& workspace);
// The title without a temporary one.
QString workspaceNormalTitle(const AppModel& model, const ManagedWorkspaceTask& workspace);

// Asks for a temporary title; a blank one, or the normal title, removes the temporary title.
void promptWorkspaceCustomTitle(AppModel& model, shell::Alerts& alerts, const ManagedWorkspaceTask& workspace);

// One firing of the title resolve timer: resolves the current full-screen workspace's title
// while that is wanted. False when the timer should stop.
bool workspaceTitleResolveTick(
    const AppModel& model, const std::function<void(const ManagedWorkspaceTask&)>& resolveWorkspaceTitle);

} // namespace deze::tracking

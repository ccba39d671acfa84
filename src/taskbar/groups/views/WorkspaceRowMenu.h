#pragma once

#include "model/TaskRecords.h"

#include <functional>

class QMenu;

namespace deze::appearance {
class TabSystemColorPicker;
}

namespace deze {

class AppModel;
namespace taskbar {
class TaskCommands;
}

// "WS Taskbar Behavior": show the desktop's tasks over every workspace, or keep each apart; the
// current choice carries a check mark. Choosing stores, saves and places the workspaces again.
QMenu* addWorkspaceTaskbarBehaviorMenu(QMenu& parent, AppModel& model, taskbar::TaskCommands& commands);

// The context menu of a workspace's row in the workspace list. A full-screen workspace offers
// leaving full screen, forced placement, the behaviour, a title, its colours, opening, closing
// and quitting; a desktop Space its title, temporary colour, the behaviour and opening.
// `dismiss` closes the list: before leaving full screen, closing and quitting, after opening
// and placing. Its "Color Picker…" entries open `picker`.
void fillWorkspaceRowMenu(QMenu& menu, AppModel& model, taskbar::TaskCommands& commands,
    appearance::TabSystemColorPicker& picker, const ManagedWorkspaceTask& workspace,
    const std::function<void()>& dismiss);

} // namespace deze

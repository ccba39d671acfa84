#pragma once

#include "model/TaskRecords.h"
#include "taskbar/groups/views/TabMenuItemViews.h"

#include <functional>
#include <memory>

class QMenu;

namespace deze {

class AppModel;
namespace taskbar {
class TaskCommands;
}

struct WindowRowMenuContext {
    AppModel& model;
    taskbar::TaskCommands& commands;
    RunningAppGroup group; // the group whose list shows the row
    RunningAppItem task; // the row's window, or the task of a full-screen workspace
    // Closes the window list; the actions that leave it run it first.
    std::function<void()> closeList;
    // The task row's part: the window's moves, switcher priority and colours; none: disabled.
    std::shared_ptr<TabRowActions> actions;
};

// The context menu of one row of a group's window list: the application submenu, the window's
// size, its arrangement, grouping and colours, then minimize, quit and close; for a row that
// stands for a managed full-screen workspace the workspace's own commands.
void fillWindowRowMenu(QMenu& menu, const WindowRowMenuContext& context);

} // namespace deze

#pragma once

#include "model/TaskRecords.h"

#include <functional>

class QMenu;

namespace deze {

class AppModel;
namespace taskbar {
class TaskCommands;
}

// What a window row's menu reaches through the task row that shows the group: the task order's
// moves of the row's window, its switcher priority and colour submenus. An action left empty is
// shown disabled.
struct WindowRowTaskActions {
    std::function<void()> setFirst;
    std::function<void()> setLast;
    std::function<void()> moveLeft;
    std::function<void()> moveRight;
    std::function<void()> moveToOverflow;
    std::function<void(QMenu&)> addPivoPriorityMenu;
    std::function<void(QMenu&)> fillColorOptions;
    std::function<void()> openGroupSettings;
    std::function<void()> openWorkspaceSettings;
    std::function<void()> openColorSettings;
};

struct WindowRowMenuContext {
    AppModel& model;
    taskbar::TaskCommands& commands;
    RunningAppGroup group; // the group whose list shows the row
    RunningAppItem task; // the row's window, or the task of a full-screen workspace
    // Closes the window list; the actions that leave it run it first.
    std::function<void()> closeList;
    WindowRowTaskActions actions;
};

// The context menu of one row of a group's window list: the application submenu, the window's
// size, its arrangement, grouping and colours, then minimize, quit and close; for a row that
// stands for a managed full-screen workspace the workspace's own commands.
void fillWindowRowMenu(QMenu& menu, const WindowRowMenuContext& context);

} // namespace deze

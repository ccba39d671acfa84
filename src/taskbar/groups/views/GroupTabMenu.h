#pragma once

#include "model/TaskRecords.h"
#include "taskbar/groups/views/TabMenuItemViews.h"

#include <functional>
#include <memory>

class QMenu;

namespace deze {

class AppModel;
namespace shell {
class Alerts;
}
namespace taskbar {
class TaskCommands;
}

// What the menus of a group tab act with: the group as the tab shows it, the row's actions, and
// the tab's own steps.
struct GroupTabMenuContext {
    AppModel& model;
    taskbar::TaskCommands& commands;
    // The questions; without them the entries that ask first are disabled.
    shell::Alerts* alerts = nullptr;
    RunningAppGroup group;
    // The task row's part; none: disabled.
    std::shared_ptr<TabRowActions> actions;
    // The tab's group close question (the one its close glyph asks).
    std::function<void()> confirmCloseGroup;
    // Closes the tab's window list.
    std::function<void()> closeList;
};

// The group tab's context menu: nothing for All Windows, the workspace's own menu for a lone
// full-screen workspace, else the group's: its application, the lone window's size, resize,
// title, arrangement, grouping, icon or favourite, colours, then minimize, quit and close.
void fillGroupTabMenu(QMenu& menu, const GroupTabMenuContext& context);
// The window list header's menu: the arrangement, grouping, icon or favourite, colours and the
// closing entries of the group tab's menu, arranged for the list.
void fillGroupListTabMenu(QMenu& menu, const GroupTabMenuContext& context);

// The close-all of a group: a custom group's windows after "All windows in <name> will be
// closed. Continue?", any other group's application after its quit question.
void confirmQuitOrCloseGroup(const GroupTabMenuContext& context);

} // namespace deze

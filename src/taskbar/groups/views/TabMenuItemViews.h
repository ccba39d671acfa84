#pragma once

#include "model/TaskRecords.h"
#include "taskbar/groups/TabMenuItems.h"

#include <functional>

class QAction;
class QMenu;

namespace deze {

// A shared item in `menu`: its title with its symbol beside it (plain text without one). An
// item with nothing to run is shown disabled.
QAction* addTabMenuItem(QMenu& menu, const TabMenuLabel& label, std::function<void()> run);
QAction* addTabMenuItem(QMenu& menu, TabMenuItem item, std::function<void()> run);
QMenu* addTabSubmenu(QMenu& parent, const TabMenuLabel& label);

// The "Add to Existing Group" submenu's content for `task`: one item per group that does not
// hold it yet, each carrying the group's id, or "No Existing Groups".
void fillExistingGroupsMenu(QMenu& menu, const QList<RunningAppGroup>& customGroups, const RunningAppItem& task,
    const std::function<void(const RunningAppGroup&)>& choose);

} // namespace deze

#pragma once

#include "model/TaskRecords.h"
#include "taskbar/groups/TabMenuItems.h"

#include <functional>

class QAction;
class QMenu;

namespace deze {

// What a tab's menu reaches through the task row that shows the tab: the task order's moves, the
// switcher priority, the colour submenu, the settings entries and the resize handle. An action
// left empty is shown disabled.
struct TabRowActions {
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
    std::function<void()> armResize;
};

// A shared item in `menu`: its title with its symbol beside it (plain text without one). An
// item with nothing to run is shown disabled.
QAction* addTabMenuItem(QMenu& menu, const TabMenuLabel& label, std::function<void()> run);
QAction* addTabMenuItem(QMenu& menu, TabMenuItem item, std::function<void()> run);
QMenu* addTabSubmenu(QMenu& parent, const TabMenuLabel& label);

// The "Add to Existing Group" submenu's content for `task`: one item per group that does not
// hold it yet, each carrying the group's id, or "No Existing Groups".
void fillExistingGroupsMenu(QMenu& menu, const QList<RunningAppGroup>& customGroups,
    const RunningAppItem& task, const std::function<void(const RunningAppGroup&)>& choose);
// The same content for the groups given.
void fillOfferedGroupsMenu(QMenu& menu, const QList<RunningAppGroup>& offered,
    const std::function<void(const RunningAppGroup&)>& choose);

// "Arrange Tabs": the settings entries ("Deze WS Options" only with `workspaceOptions`), the
// switcher priority, then the moves.
QMenu* addArrangeTabsMenu(QMenu& parent, const TabRowActions& actions, bool workspaceOptions);
// "Color Options", filled by the row; disabled when the row gives no colours.
QMenu* addColorOptionsSubmenu(QMenu& parent, const TabRowActions& actions);

} // namespace deze

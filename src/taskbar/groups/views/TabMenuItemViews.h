#pragma once

#include "model/TaskRecords.h"
#include "taskbar/groups/TabMenuItems.h"

#include <functional>
#include <memory>

class QAction;
class QMenu;

namespace deze {

// The steps a tab's menu takes through the task row that shows the tab.
enum class TabRowAction {
    setFirst,
    setLast,
    moveLeft,
    moveRight,
    moveToOverflow,
    openGroupSettings,
    openWorkspaceSettings,
    openColorSettings,
    armResize,
};

// What a tab's menu reaches through the task row that shows the tab: the task order's moves, the
// settings entries and the resize handle, the switcher priority and the colour submenu. A step
// the row does not offer is shown disabled; the priority submenu shows only when offered.
class TabRowActions {
public:
    virtual ~TabRowActions() = default;

    virtual bool offers(TabRowAction action) const = 0;
    virtual void run(TabRowAction action) = 0;
    virtual bool offersPivoPriority() const = 0;
    virtual void addPivoPriorityMenu(QMenu& parent) = 0;
    virtual bool offersColorOptions() const = 0;
    virtual void fillColorOptions(QMenu& menu) = 0;
};

// The step of `actions` for a menu item, empty when it is not offered (or there are no actions).
std::function<void()> tabRowStep(const std::shared_ptr<TabRowActions>& actions, TabRowAction action);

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
// switcher priority, then the moves. None: every entry disabled.
QMenu* addArrangeTabsMenu(
    QMenu& parent, const std::shared_ptr<TabRowActions>& actions, bool workspaceOptions);
// "Color Options", filled by the row; disabled when the row gives no colours.
QMenu* addColorOptionsSubmenu(QMenu& parent, const std::shared_ptr<TabRowActions>& actions);

} // namespace deze

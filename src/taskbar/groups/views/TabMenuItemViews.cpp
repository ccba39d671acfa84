/*
 * Builds the items and submenus that tab menus share, and ties each item's enabled state to
 * whether it has something to run. tabRowStep asks the row's actions whether a step is offered and
 * returns either a closure or an empty function. addTabMenuItem turns the empty one into a
 * disabled item, so the menu builders pass steps along without checking them.
 */
#include "taskbar/groups/views/TabMenuItemViews.h"

#include "appearance/Glyphs.h"
#include "taskbar/effects/views/MenuTitle.h"
#include "taskbar/groups/ColorMenuRules.h"

#include <QMenu>

namespace deze {

QAction* addTabMenuItem(QMenu& menu, const TabMenuLabel& label, std::function<void()> run)
{
    QAction* action = label.symbol.isEmpty()
        ? menu.addAction(menuTitle(label.title))
        : menu.addAction(menuGlyphIcon(menu, label.symbol), menuTitle(label.title));
    action->setProperty("symbol", label.symbol);
    // Menus drop icons by default on some styles; the symbol belongs to the label.
    action->setIconVisibleInMenu(true);
    // Read before the next statement moves run away; a moved-from function no longer tells whether
    // there was a step.
    action->setEnabled(bool(run));
    QObject::connect(action, &QAction::triggered, &menu, [run = std::move(run)] {
        if (run)
            run();
    });
    return action;
}

QAction* addTabMenuItem(QMenu& menu, TabMenuItem item, std::function<void()> run)
{
    return addTabMenuItem(menu, tabMenuLabel(item), std::move(run));
}

QMenu* addTabSubmenu(QMenu& parent, const TabMenuLabel& label)
{
    // The parent menu owns the new submenu, so callers must not delete the returned pointer.
    QMenu* menu = parent.addMenu(menuGlyphIcon(parent, label.symbol), menuTitle(label.title));
    menu->menuAction()->setProperty("symbol", label.symbol);
    menu->menuAction()->setIconVisibleInMenu(true);
    return menu;
}

void fillExistingGroupsMenu(QMenu& menu, const QList<RunningAppGroup>& customGroups,
    const RunningAppItem& task, const std::function<void(const RunningAppGroup&)>& choose)
{
    fillOfferedGroupsMenu(menu, existingGroupsFor(customGroups, task), choose);
}

void fillOfferedGroupsMenu(QMenu& menu, const QList<RunningAppGroup>& offered,
    const std::function<void(const RunningAppGroup&)>& choose)
{
    if (offered.isEmpty()) {
        menu.addAction(menuTitle(noExistingGroupsText));
        return;
    }
    for (const RunningAppGroup& group : offered) {
        // The closure copies both choose and group, because the click comes after the loop and
        // perhaps after the list is gone. It is itself never empty, so the item is enabled even
        // when choose is empty, hence the check inside.
        QAction* action = addTabMenuItem(menu, existingGroupMenuLabel(group), [choose, group] {
            if (choose)
                choose(group);
        });
        action->setData(group.id);
    }
}

std::function<void()> tabRowStep(const std::shared_ptr<TabRowActions>& actions, TabRowAction action)
{
    if (!actions || !actions->offers(action))
        return {};
    // Holding the shared pointer keeps the row's actions alive as long as the menu item. The offer
    // is asked once, when the menu is built, and not again at the click.
    return [actions, action] { actions->run(action); };
}

QMenu* addArrangeTabsMenu(QMenu& parent, const std::shared_ptr<TabRowActions>& a, bool workspaceOptions)
{
    using A = TabRowAction;
    QMenu* menu = addTabSubmenu(parent, tabMenuLabel(TabMenuItem::arrangeTabs));
    addTabMenuItem(*menu, TabMenuItem::groupSettings, tabRowStep(a, A::openGroupSettings));
    if (workspaceOptions)
        addTabMenuItem(*menu, TabMenuItem::workspaceOptions, tabRowStep(a, A::openWorkspaceSettings));
    menu->addSeparator();
    // Without this submenu the two separators meet, and QMenu by default collapses them into one.
    if (a && a->offersPivoPriority())
        a->addPivoPriorityMenu(*menu);
    menu->addSeparator();
    addTabMenuItem(*menu, TabMenuItem::moveTabToFirstTask, tabRowStep(a, A::setFirst));
    addTabMenuItem(*menu, TabMenuItem::moveTabToLastTask, tabRowStep(a, A::setLast));
    menu->addSeparator();
    addTabMenuItem(*menu, TabMenuItem::moveTabLeft, tabRowStep(a, A::moveLeft));
    addTabMenuItem(*menu, TabMenuItem::moveTabRight, tabRowStep(a, A::moveRight));
    menu->addSeparator();
    addTabMenuItem(*menu, TabMenuItem::moveToOverflow, tabRowStep(a, A::moveToOverflow));
    return menu;
}

QMenu* addColorOptionsSubmenu(QMenu& parent, const std::shared_ptr<TabRowActions>& a)
{
    QMenu* colours = addTabSubmenu(parent, colorMenuLabel(ColorMenuItem::colorOptions));
    const bool offered = a && a->offersColorOptions();
    if (offered)
        a->fillColorOptions(*colours);
    // A submenu has no run function to derive its state from, so it is set here.
    colours->menuAction()->setEnabled(offered);
    return colours;
}

} // namespace deze

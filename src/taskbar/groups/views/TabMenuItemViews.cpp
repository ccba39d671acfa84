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
        QAction* action = addTabMenuItem(menu, existingGroupMenuLabel(group), [choose, group] {
            if (choose)
                choose(group);
        });
        action->setData(group.id);
    }
}

QMenu* addArrangeTabsMenu(QMenu& parent, const TabRowActions& a, bool workspaceOptions)
{
    QMenu* menu = addTabSubmenu(parent, tabMenuLabel(TabMenuItem::arrangeTabs));
    addTabMenuItem(*menu, TabMenuItem::groupSettings, a.openGroupSettings);
    if (workspaceOptions)
        addTabMenuItem(*menu, TabMenuItem::workspaceOptions, a.openWorkspaceSettings);
    menu->addSeparator();
    if (a.addPivoPriorityMenu)
        a.addPivoPriorityMenu(*menu);
    menu->addSeparator();
    addTabMenuItem(*menu, TabMenuItem::moveTabToFirstTask, a.setFirst);
    addTabMenuItem(*menu, TabMenuItem::moveTabToLastTask, a.setLast);
    menu->addSeparator();
    addTabMenuItem(*menu, TabMenuItem::moveTabLeft, a.moveLeft);
    addTabMenuItem(*menu, TabMenuItem::moveTabRight, a.moveRight);
    menu->addSeparator();
    addTabMenuItem(*menu, TabMenuItem::moveToOverflow, a.moveToOverflow);
    return menu;
}

QMenu* addColorOptionsSubmenu(QMenu& parent, const TabRowActions& a)
{
    QMenu* colours = addTabSubmenu(parent, colorMenuLabel(ColorMenuItem::colorOptions));
    if (a.fillColorOptions)
        a.fillColorOptions(*colours);
    colours->menuAction()->setEnabled(bool(a.fillColorOptions));
    return colours;
}

} // namespace deze

#include "taskbar/groups/views/TabMenuItemViews.h"

#include "appearance/Glyphs.h"
#include "taskbar/effects/views/MenuTitle.h"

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
    const QList<RunningAppGroup> offered = existingGroupsFor(customGroups, task);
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

} // namespace deze

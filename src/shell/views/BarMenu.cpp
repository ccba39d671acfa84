/*
 * Runs one context menu to its end and deletes it, unless its owner's destruction has already done
 * so.
 */
#include "shell/views/BarMenu.h"

#include <QMenu>
#include <QPointer>
#include <QWidget>

namespace deze::shell {

void execBarMenu(QWidget& owner, const QPoint& globalPos, const std::function<void(QMenu&)>& fill)
{
    QPointer<QMenu> menu = new QMenu;
    const auto link = QObject::connect(&owner, &QObject::destroyed, menu, [menu] { delete menu.data(); });
    fill(*menu);
    // Filling may itself have destroyed the owner, and the menu with it.
    if (menu && !menu->isEmpty())
        menu->exec(globalPos);
    QObject::disconnect(link);
    delete menu.data();
}

} // namespace deze::shell

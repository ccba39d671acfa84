/*
 * Fills the right-click menus of the bulk controls; choosing an entry runs its command through the
 * TaskCommands passed in.
 */
#include "taskbar/taskrow/views/BulkControlMenus.h"

#include "taskbar/TaskCommands.h"
#include "taskbar/effects/views/BulkCloseMenuBuilder.h"
#include "taskbar/effects/views/MenuTitle.h"

#include <QMenu>

#include <optional>

namespace deze::taskbar {

using namespace Qt::StringLiterals;

void fillMinimizeAllMenu(QMenu& menu, TaskCommands& commands)
{
    const auto add = [&](const QString& title, const QString& symbol, std::optional<TaskbarCommand> command) {
        // The action fires after this function has returned, so the command is copied, while
        // `commands` is captured by reference and must outlive the menu.
        menu.addAction(menuGlyphIcon(menu, symbol), menuTitle(title), [&commands, command] {
            if (command)
                commands.run(*command);
        });
    };
    add(u"Minimize"_s, u"minus.rectangle"_s, TaskbarCommand::HideAllWindows);
    add(u"Hide All"_s, u"eye.slash"_s, TaskbarCommand::HideAllApplications);
    add(u"Desktop"_s, u"desktopcomputer"_s, TaskbarCommand::ShowDesktop);
    menu.addSeparator();
    // Without a command the entry only closes the menu.
    add(u"Cancel"_s, u"xmark.circle"_s, std::nullopt);
}

void fillCloseEverythingMenu(QMenu& menu, TaskCommands& commands)
{
    addBulkCloseMenu(menu, commands, std::nullopt, false);
}

} // namespace deze::taskbar

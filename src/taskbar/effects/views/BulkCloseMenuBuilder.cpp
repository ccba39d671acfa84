/*
 * Turns the list of bulk close entries into menu actions, drawing each symbol in the menu's own
 * text colour and pixel ratio.
 */
#include "taskbar/effects/views/BulkCloseMenuBuilder.h"

#include "appearance/Glyphs.h"
#include "taskbar/TaskCommands.h"
#include "taskbar/effects/BulkCloseMenu.h"
#include "taskbar/effects/views/MenuTitle.h"

#include <QMenu>
#include <QPalette>

namespace deze {

void addBulkCloseMenu(QMenu& menu, taskbar::TaskCommands& actions,
    const std::optional<QSet<qint32>>& processIdentifiers, bool isStartMenu)
{
    const QColor ink = menu.palette().color(QPalette::WindowText);
    for (const BulkCloseMenuEntry& entry : bulkCloseMenuEntries(isStartMenu)) {
        if (entry.isDivider()) {
            menu.addSeparator();
            continue;
        }
        const QIcon icon(QPixmap::fromImage(appearance::Glyphs::image(
            entry.symbol, 13, appearance::GlyphWeight::Regular, ink, menu.devicePixelRatioF())));
        // Dividers have been skipped above, so the scope is set here.
        const workspaces::BulkCloseScope scope = *entry.scope;
        // The scope and the process set are copied into the action, but `actions` is held by
        // reference and must outlive the menu's entries.
        menu.addAction(icon, menuTitle(QMenu::tr(entry.title.toUtf8().constData())),
            [&actions, scope, processIdentifiers] { actions.confirmBulkClose(scope, processIdentifiers); });
    }
}

} // namespace deze

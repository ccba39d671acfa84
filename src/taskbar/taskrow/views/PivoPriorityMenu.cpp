/*
 * Builds a submenu from the table of priority entries; picking one hands that entry's flag to the
 * caller's callback.
 */
#include "taskbar/taskrow/views/PivoPriorityMenu.h"

#include "appearance/Glyphs.h"
#include "taskbar/effects/views/MenuTitle.h"
#include "taskbar/taskrow/PivoPriority.h"

#include <QMenu>

namespace deze {

QMenu* addPivoPriorityMenu(QMenu& parent, std::function<void(bool)> setPriority)
{
    QMenu* menu = parent.addMenu(
        menuGlyphIcon(parent, QStringLiteral("list.number")), menuTitle(QMenu::tr("Pivo Order Priority")));
    for (const PivoPriorityEntry& entry : pivoPriorityEntries()) {
        const bool high = entry.high;
        menu->addAction(menuGlyphIcon(parent, entry.symbol),
            menuTitle(QMenu::tr(entry.title.toUtf8().constData())), [setPriority, high] {
                // An empty std::function throws when it is called, so without a callback the entry
                // does nothing.
                if (setPriority)
                    setPriority(high);
            });
    }
    return menu;
}

} // namespace deze

/*
 * Lists the bulk close entries, three in the Start Menu form and five, divider included, in the
 * other.
 */
#include "taskbar/effects/BulkCloseMenu.h"

using namespace Qt::StringLiterals;

namespace deze {

using workspaces::BulkCloseScope;

QList<BulkCloseMenuEntry> bulkCloseMenuEntries(bool isStartMenu)
{
    QList<BulkCloseMenuEntry> entries {
        { u"Close Tabs Only"_s, u"xmark.rectangle"_s, BulkCloseScope::TabsOnly },
        { u"Close Workspaces"_s, u"xmark.rectangle.portrait"_s, BulkCloseScope::Workspaces },
    };
    if (!isStartMenu)
        entries.append(BulkCloseMenuEntry {});
    entries.append({ u"Close Everything"_s, u"xmark.square"_s, BulkCloseScope::Everything });
    if (!isStartMenu)
        entries.append({ u"Quit Everything"_s, u"power"_s, BulkCloseScope::QuitEverything });
    return entries;
}

} // namespace deze

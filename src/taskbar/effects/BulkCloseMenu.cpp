#include "taskbar/effects/BulkCloseMenu.h"

using namespace Qt::StringLiterals;

namespace deze {

QList<BulkCloseMenuEntry> bulkCloseMenuEntries(bool isStartMenu)
{
    QList<BulkCloseMenuEntry> entries {
        { u"Close Tabs Only"_s, u"xmark.rectangle"_s, 0 },
        { u"Close Workspaces"_s, u"xmark.rectangle.portrait"_s, 1 },
    };
    if (!isStartMenu)
        entries.append(BulkCloseMenuEntry {});
    entries.append({ u"Close Everything"_s, u"xmark.square"_s, 2 });
    if (!isStartMenu)
        entries.append({ u"Quit Everything"_s, u"power"_s, 3 });
    return entries;
}

} // namespace deze

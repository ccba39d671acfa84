#include "taskbar/effects/views/MenuTitle.h"

namespace deze {

QString menuTitle(QString title)
{
    return title.replace(u'&', QStringLiteral("&&"));
}

} // namespace deze

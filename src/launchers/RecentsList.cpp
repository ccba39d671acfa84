#include "launchers/RecentsList.h"

#include "model/AppModel.h"
#include "platform/Defaults.h"
#include "shell/Alerts.h"

using namespace Qt::StringLiterals;

namespace deze::launchers {

void RecentsList::clearRecents()
{
    const shell::Alert alert { .messageText = u"Clear Recents?"_s,
        .informativeText = u"Remove all items from the Recents list?"_s,
        .buttons = { u"Clear"_s, u"Cancel"_s } };
    if (!alerts_.confirm(alert))
        return;
    model_.set(setting::recentWindowIDs, QStringList {});
    // Gone from the store too, so the next start begins with an empty list.
    model_.removeStoredValue(SettingId::recentWindowIDs);
}

} // namespace deze::launchers

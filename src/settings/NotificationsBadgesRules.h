#pragma once

#include "settings/CardChoices.h"
#include "tracking/RefreshRequest.h"

#include <functional>

namespace deze {
class AppModel;
}

namespace deze::settings {

struct SettingsTabState;

// "Display application attention list": switching it off also takes the badges away; on again
// leaves the badge style as it is.
void setShowAttentionApps(AppModel& model, bool on);

// "Application List…": the sheet's working copies in attention mode, after one published refresh
// of the running applications (`refreshRunningApps`) so its pickers offer what runs now. An empty
// list starts as "allowAll".
void openAttentionAppList(AppModel& model, SettingsTabState& state,
    const std::function<void(tracking::RefreshRequest)>& refreshRunningApps);

// The badge styles; "Custom" and "🆓 Free" only while they are the current style, which the user
// does not pick here.
QList<shell::TextChoice> badgeStyleOptions(const QString& current);
QList<shell::TextChoice> badgeIndicationStyleOptions();

} // namespace deze::settings

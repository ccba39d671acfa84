#include "settings/SettingsTabState.h"

#include "platform/LoginItems.h"

namespace deze::settings {

SettingsTabState::SettingsTabState(const platform::LoginItems& loginItems)
    : launchAtLoginEnabled(loginItems.isRegistered())
{ }

} // namespace deze::settings

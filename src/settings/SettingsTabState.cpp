/*
 * Builds the tab's state with the login switch read once from the system, and maps each card flag
 * to the member holding its open state.
 */
#include "settings/SettingsTabState.h"

#include "platform/LoginItems.h"

namespace deze::settings {

SettingsTabState::SettingsTabState(const platform::LoginItems& loginItems)
    : launchAtLoginEnabled(loginItems.isRegistered())
{ }

// Hands out a reference into this object, so callers must not keep it longer than the state.
bool& SettingsTabState::cardExpanded(shell::SettingsCardFlag card)
{
    switch (card) {
    case shell::SettingsCardFlag::taskbarOptions:
        return taskbarOptionsExpanded;
    case shell::SettingsCardFlag::behaviorAnimation:
        return behaviorAnimationExpanded;
    case shell::SettingsCardFlag::appearance:
        return appearanceExpanded;
    case shell::SettingsCardFlag::notifications:
        return notificationsExpanded;
    case shell::SettingsCardFlag::piVo:
        break;
    }
    return piVoExpanded;
}

} // namespace deze::settings

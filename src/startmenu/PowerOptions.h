#pragma once

#include "shell/Alerts.h"

#include <memory>

namespace deze {
class AppModel;
}
namespace deze::platform {
class SessionActions;
}

namespace deze::startmenu {

// The power dialog of the Start Menu: one alert with the five power buttons and "Cancel"; the
// chosen button's tag is the answer, and the action goes to the system's session services.
// Logging out asks the session's own confirmation in the "Hotkeys" mode and not otherwise. An
// action that no service on the desktop takes, or that its service refuses or does not answer, is
// told in an alert when the answer comes.
class PowerOptions {
public:
    static constexpr int sleepTag = 1;
    static constexpr int restartTag = 2;
    static constexpr int shutDownTag = 3;
    static constexpr int logOutTag = 4;
    static constexpr int switchUsersTag = 5;

    PowerOptions(AppModel& model, platform::SessionActions& session, shell::Alerts& alerts);

    static shell::Alert powerOptionsAlert();
    // Shows the alert and starts the chosen action; returns without waiting for the system.
    void showPowerOptions();
    // The action of a response; "Cancel" and a closed alert do nothing.
    void perform(int response);

private:
    AppModel& model_;
    platform::SessionActions& session_;
    shell::Alerts& alerts_;
    // Answers that come after this is gone find it expired.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace deze::startmenu

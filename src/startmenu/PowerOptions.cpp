#include "startmenu/PowerOptions.h"

#include "model/AppModel.h"
#include "platform/SessionActions.h"

using namespace Qt::StringLiterals;

namespace deze::startmenu {

PowerOptions::PowerOptions(AppModel& model, platform::SessionActions& session, shell::Alerts& alerts)
    : model_(model), session_(session), alerts_(alerts)
{ }

shell::Alert PowerOptions::powerOptionsAlert()
{
    shell::Alert alert;
    alert.messageText = u"Power Options"_s;
    alert.buttons = { u"Cancel"_s };
    alert.choiceRows = {
        { { u"Sleep"_s, sleepTag } },
        { { u"Restart"_s, restartTag } },
        { { u"Shut Down"_s, shutDownTag } },
        {},
        { { u"Log Out"_s, logOutTag }, { u"Switch Users"_s, switchUsersTag } },
        {},
    };
    alert.choicesWidth = 240;
    return alert;
}

void PowerOptions::showPowerOptions()
{
    perform(alerts_.presentTaskbarAlert(powerOptionsAlert(), 0.25).response);
}

void PowerOptions::perform(int response)
{
    const bool hotkeys = model_.logoffSwitchUserCommandMode() == u"Hotkeys"_s;
    switch (response) {
    case sleepTag:
        session_.request(platform::SessionAction::Sleep, false);
        return;
    case restartTag:
        session_.request(platform::SessionAction::Restart, false);
        return;
    case shutDownTag:
        session_.request(platform::SessionAction::ShutDown, false);
        return;
    case logOutTag:
        // The key combination brings the session's own question; the direct request does not.
        session_.request(platform::SessionAction::LogOut, hotkeys);
        return;
    case switchUsersTag:
        if (session_.request(platform::SessionAction::SwitchUser, false) || hotkeys)
            return;
        {
            shell::Alert alert;
            alert.style = shell::AlertStyle::Warning;
            alert.messageText = u"Unable to Switch User"_s;
            alert.informativeText = u"The system could not open the login screen."_s;
            alert.buttons = { u"OK"_s };
            alerts_.presentTaskbarAlert(alert);
        }
        return;
    default:
        return;
    }
}

} // namespace deze::startmenu

/*
 * Turns the answer of the power alert into a request to the session services. The tags join the
 * two halves: powerOptionsAlert puts them on the buttons, and perform picks the action by them, so
 * both must change together. The outcome comes back through a callback, which stays silent when
 * the request was taken and otherwise presents a second alert.
 */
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
    // Each inner list is one row, so Log Out and Switch Users share a row, and the empty lists are
    // rows without buttons. Cancel carries no tag; its response must stay outside 1 to 5 to start
    // nothing.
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
    // The response is the call's result, so nothing is requested until the dialog has been
    // answered.
    perform(alerts_.presentTaskbarAlert(powerOptionsAlert(), 0.25).response);
}

void PowerOptions::perform(int response)
{
    // Used by Log Out alone. The comparison is exact, so any other stored mode means no
    // confirmation.
    const bool hotkeys = model_.logoffSwitchUserCommandMode() == u"Hotkeys"_s;
    // The last two texts have defaults, so most actions give just a title and the sentence for a
    // missing service.
    struct Failure {
        QString message;
        QString noService;
        QString refused = u"The system refused the request."_s;
        QString noAnswer = u"The system did not answer the request."_s;
    };
    const auto request = [this](platform::SessionAction action, bool confirm, Failure failure) {
        // The callback holds the token weakly, so it doesn't keep it alive: once this object is
        // destroyed the token has expired, and the callback returns before it touches alerts_
        // through `this`.
        std::weak_ptr<int> alive = alive_;
        session_.request(action, confirm, [this, alive, failure = std::move(failure)](auto outcome) {
            if (outcome == platform::SessionRequestOutcome::Taken || alive.expired())
                return;
            // The dialog closed, so the user must hear why nothing happens.
            shell::Alert alert;
            alert.style = shell::AlertStyle::Warning;
            alert.messageText = failure.message;
            // Whatever is neither Taken, NoService nor Refused is told as no answer, so an outcome
            // added later would get that text too.
            alert.informativeText = outcome == platform::SessionRequestOutcome::NoService ? failure.noService
                : outcome == platform::SessionRequestOutcome::Refused                     ? failure.refused
                                                                                          : failure.noAnswer;
            alert.buttons = { u"OK"_s };
            alerts_.presentTaskbarAlert(alert);
        });
    };
    switch (response) {
    case sleepTag:
        request(platform::SessionAction::Sleep, false,
            { u"Unable to Sleep"_s, u"No service on this desktop puts the computer to sleep."_s });
        return;
    case restartTag:
        request(platform::SessionAction::Restart, false,
            { u"Unable to Restart"_s, u"No service on this desktop restarts the computer."_s });
        return;
    case shutDownTag:
        request(platform::SessionAction::ShutDown, false,
            { u"Unable to Shut Down"_s, u"No service on this desktop shuts the computer down."_s });
        return;
    case logOutTag:
        // The key combination brings the session's own question; the direct request does not.
        request(platform::SessionAction::LogOut, hotkeys,
            { u"Unable to Log Out"_s,
                u"No session manager on this desktop takes the request to log out."_s });
        return;
    case switchUsersTag:
        // All four texts are given here, so the same sentence appears whichever way the request
        // fails, in place of the defaults.
        request(platform::SessionAction::SwitchUser, false,
            { u"Unable to Switch User"_s, u"The system could not open the login screen."_s,
                u"The system could not open the login screen."_s,
                u"The system could not open the login screen."_s });
        return;
    // Cancel, a closed alert and unknown tags end here without a request.
    default:
        return;
    }
}

} // namespace deze::startmenu

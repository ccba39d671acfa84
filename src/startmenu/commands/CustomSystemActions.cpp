/*
 * Maps an action's name to the service that performs it: a session request, a synthetic key press,
 * a callback, a script or an opened application. The comparison is case-sensitive, and a name
 * without a match falls through every branch.
 */
#include "startmenu/commands/CustomSystemActions.h"

#include "platform/InputEvents.h"
#include "platform/Scripting.h"
#include "platform/SessionActions.h"
#include "platform/Workspace.h"
#include "startmenu/commands/CustomKeyPresses.h"
#include "tracking/actions/ApplicationOpening.h"

#include <QUrl>

using namespace Qt::StringLiterals;

namespace deze::startmenu {

void CustomSystemActions::performStartMenuSystemAction(const QString& name)
{
    namespace keys = platform::keys;
    if (name == u"Sleep"_s) {
        // The session's own service; a refusal is not reported, as the script's error was not.
        s_.session.request(platform::SessionAction::Sleep, false, [](platform::SessionRequestOutcome) {});
    } else if (name == u"Lock Screen"_s) {
        // Code 12 is Q in the table of CustomKeyPresses; Control-Command-Q is the macOS shortcut
        // that locks the screen.
        s_.keys.postKeyPress(12, keys::ControlFlag | keys::CommandFlag);
    } else if (name == u"Show Desktop"_s) {
        // Calls a function supplied at construction; it must not be empty, since calling an empty
        // std::function throws.
        s_.showDesktop();
    } else if (name == u"Mission Control"_s) {
        // Relies on the system's keyboard shortcut, Control-Up Arrow, so it has its effect only
        // while that shortcut is assigned to Mission Control.
        s_.keys.postKeyPress(keys::UpArrow, keys::ControlFlag);
    } else if (name == u"Notification Center"_s) {
        s_.keys.postKeyPress(keys::N, keys::SecondaryFnFlag);
    } else if (name == u"Screen Saver"_s) {
        s_.workspace.openUrl(QUrl::fromLocalFile(screenSaverPath));
    } else if (name == u"Empty Trash"_s) {
        s_.scripting.run(
            { .target = {}, .text = u"tell application \"Finder\" to empty trash"_s, .values = {} });
    } else if (name == u"Activity Monitor"_s) {
        s_.opening.openApplicationWithBundleIdentifier(u"com.apple.ActivityMonitor"_s);
    }
}

} // namespace deze::startmenu

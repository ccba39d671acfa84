/*
 * Builds the two warnings about DEV controls and turns the pressed button into a yes or no. Both
 * word their text by direction, import or export.
 */
#include "packages/DevControlsConfirmations.h"

#include "shell/Alerts.h"

namespace deze::packages {

using namespace Qt::Literals::StringLiterals;

bool confirmDevControls(bool importing, shell::Alerts& alerts)
{
    shell::Alert alert;
    alert.style = shell::AlertStyle::Warning;
    alert.messageText
        = importing ? u"This package contains DEV controls"_s : u"This package will contain DEV controls"_s;
    alert.informativeText
        = u"DEV controls are not a normal function of layouts or icon packs and should not be "
          u"included unless you made the package or trust the author.\n\nSkip leaves out every "
          u"DEV control. Continue "_s
        + (importing ? u"imports"_s : u"exports"_s) + u" them all."_s;
    // The order matters: the result below is read by position, with Continue as the second button.
    alert.buttons = { u"Skip"_s, u"Continue"_s };
    // Any response other than the second button counts as Skip, so the controls are left out
    // unless the user agrees.
    return alerts.presentTaskbarAlert(alert).response == shell::alertSecondButton;
}

bool confirmDevControlsTransfer(bool importing, shell::Alerts& alerts)
{
    shell::Alert alert;
    alert.style = shell::AlertStyle::Warning;
    alert.messageText = importing ? u"Include DEV Controls?"_s : u"Export DEV Controls?"_s;
    alert.informativeText = importing ? u"Importing DEV controls is not a normal function of presets or icon "
                                        u"packs. Unless this is your own "
                                        u"backup, skip the DEV controls."_s
                                      : u"Exporting DEV controls is not a normal function of exported "
                                        u"presets or icon packs. Unless you are "
                                        u"making your own backup, skip the DEV controls."_s;
    // The accepting button comes first here, the reverse of confirmDevControls. The result of
    // confirm is returned unchanged, so swapping the labels would change what the user agrees to.
    alert.buttons = { u"Continue Anyway"_s, u"Don't Include"_s };
    return alerts.confirm(alert);
}

} // namespace deze::packages

/*
 * Shows the installer's modal questions and turns the answers into actions. Each prompt fills in
 * an alert and presents it through the same taskbar call; the help text ignores the answer, the
 * quit question maps it to a quit, the uninstall checklist or staying, and the failure alert ends
 * the program. Quitting is always asked for through the requests object.
 */
#include "install/InstallerPrompts.h"

#include "install/UninstallChecklist.h"
#include "shell/Alerts.h"
#include "shell/Requests.h"

using namespace Qt::StringLiterals;

namespace deze::install {

InstallerPrompts::InstallerPrompts(shell::Alerts& alerts, shell::Requests& requests, UninstallChecklist& checklist)
    : alerts_(alerts), requests_(requests), checklist_(checklist)
{ }

void InstallerPrompts::showInstallMethodHelp()
{
    shell::Alert alert;
    alert.style = shell::AlertStyle::Informational;
    alert.showsApplicationIcon = true;
    alert.messageText = u"Fresh Install or In-Place Upgrade?"_s;
    alert.informativeText = u"Fresh Install clears Deze saved settings/data and starts from the selected free "
                            "installation preset. In-Place Upgrade keeps your existing saved settings. Choose "
                            "Fresh Install if you are unsure which option to use, or if you are attempting to "
                            "repair a broken installation."_s;
    alert.buttons = { u"OK"_s };
    alert.placedAsModalWindow = true;
    (void)alerts_.presentTaskbarAlert(alert, 0.5);
}

bool InstallerPrompts::confirmQuitInstaller()
{
    // Asked again while the program ends, the question would come back at once, forever.
    if (requests_.isEnding())
        return true;
    shell::Alert alert;
    alert.style = shell::AlertStyle::Critical;
    alert.showsApplicationIcon = false;
    alert.messageText = u"Quit Deze?"_s;
    alert.buttons = { u"Cancel"_s, u"Quit & Wipe Data"_s, u"Just Quit & Close"_s };
    alert.destructiveButton = 2;
    alert.placedAsModalWindow = true;
    // Responses follow the order of the buttons: the first is Cancel, the second wipes data, the
    // third just quits.
    const int response = alerts_.presentTaskbarAlert(alert, 0.5).response;
    if (response == shell::alertThirdButton) {
        requests_.quit();
        return true;
    }
    if (response == shell::alertSecondButton)
        return checklist_.showUninstallChecklist();
    // Cancel, and any response not handled above, keeps the installer open.
    return false;
}

void InstallerPrompts::showInstallFailure(const std::optional<QString>& detail)
{
    showInstallFailure(alerts_, requests_, detail);
}

// Uses only its arguments, so a caller that has the alerts and requests needs no checklist.
void InstallerPrompts::showInstallFailure(
    shell::Alerts& alerts, shell::Requests& requests, const std::optional<QString>& detail)
{
    shell::Alert alert;
    alert.style = shell::AlertStyle::Critical;
    alert.showsApplicationIcon = false;
    alert.messageText = u"Something went wrong"_s;
    alert.informativeText = failureText;
    // A missing or empty detail leaves the general text alone, without trailing blank lines.
    if (detail && !detail->isEmpty())
        alert.informativeText += u"\n\n"_s + *detail;
    alert.buttons = { u"Quit"_s };
    alert.placedAsModalWindow = true;
    (void)alerts.presentTaskbarAlert(alert, 0.5);
    // Follows whatever the alert returned, so the quit request does not depend on the button being
    // pressed.
    requests.quit();
}

} // namespace deze::install

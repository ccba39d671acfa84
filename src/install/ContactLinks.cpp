/*
 * Shows alerts that lead out of the program and hands the chosen address to the workspace to open.
 * The addresses come from build constants and are turned into strings on each call. Both alerts
 * wait for an answer, and the response code alone decides whether an address is opened.
 */
#include "install/ContactLinks.h"

#include "BuildConfig.h"
#include "platform/Workspace.h"
#include "shell/Alerts.h"

#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace deze::install {

ContactLinks::ContactLinks(shell::Alerts& alerts, platform::Workspace& workspace)
    : alerts_(alerts), workspace_(workspace)
{ }

QStringList ContactLinks::websiteAddresses()
{
    QStringList addresses;
    for (const char* address : build::websiteAddresses)
        addresses.append(QString::fromLatin1(address));
    return addresses;
}

QString ContactLinks::contactAddress()
{
    return QString::fromLatin1(build::contactAddress);
}

void ContactLinks::showWebsiteChooser()
{
    // Kept in one list so that the button order and the index below refer to the same pages.
    const QStringList pages = websiteAddresses();
    shell::Alert alert;
    alert.style = shell::AlertStyle::Informational;
    alert.messageText = u"Deze Website"_s;
    alert.informativeText = u"Choose a website to open:"_s;
    alert.buttons = pages;
    alert.buttons.append(u"Cancel"_s);
    const int response = alerts_.presentTaskbarAlert(alert, 0.5).response;
    // Responses count up from the first button: with three pages, the second gives 1 and "Cancel"
    // gives 3, which equals the size and opens nothing.
    const int index = response - shell::alertFirstButton;
    if (index >= 0 && index < pages.size())
        (void)workspace_.openUrl(QUrl(pages[index]));
}

void ContactLinks::showContactAlert(const QString& versionText)
{
    shell::Alert alert;
    alert.style = shell::AlertStyle::Informational;
    alert.messageText = versionText;
    alert.informativeText = contactAddress();
    alert.buttons = { u"OK"_s };
    if (alerts_.presentTaskbarAlert(alert, 0.5).response != shell::alertFirstButton)
        return;
    (void)workspace_.openUrl(QUrl(u"mailto:"_s + contactAddress()));
}

} // namespace deze::install

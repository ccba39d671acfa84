#pragma once

#include <QString>
#include <QStringList>

namespace deze::platform {
class Workspace;
}
namespace deze::shell {
class Alerts;
}

namespace deze::install {

// The ways to the program's maker: its web pages, chosen in an alert and opened in the browser,
// and a new e-mail to its contact address, started only when the user says "OK". Main thread.
class ContactLinks {
public:
    ContactLinks(shell::Alerts& alerts, platform::Workspace& workspace);

    // The program's three web pages and the maker's address, as the build gives them.
    static QStringList websiteAddresses();
    static QString contactAddress();

    void showWebsiteChooser();
    // "OK" opens a new message to the contact address; any other answer, nothing.
    void showContactAlert(const QString& versionText);

private:
    shell::Alerts& alerts_;
    platform::Workspace& workspace_;
};

} // namespace deze::install

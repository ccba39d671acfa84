#pragma once

#include <QString>
#include <QStringList>

namespace deze::platform {
struct Platform;
class DefaultsDomain;
} // namespace deze::platform
namespace deze::shell {
class Alerts;
}

namespace deze::install {

class InstalledCopies;

// The clean-ups the installer and the uninstall share: older copies in the applications folder,
// the program's saved data and the Automation grants of every identity it may have had. Nothing
// here asks anything but the failure report of the copy removal. Every deletion removes the item
// outright (no Trash), removes a link as a link and touches nothing outside its folder. Main
// thread.
class Removals {
public:
    static inline const QString identityPrefix = QStringLiteral("com.dezesoftware.deze");
    static inline const QStringList editionIdentifiers { QStringLiteral("com.dezesoftware.deze"),
        QStringLiteral("com.dezesoftware.deze15"), QStringLiteral("com.dezesoftware.deze26"),
        QStringLiteral("com.dezesoftware.deze27") };
    static inline const QString removalFailedMessage
        = QStringLiteral("Some old Deze versions could not be removed.");

    // `defaults`: the program's own domain.
    Removals(platform::Platform& platform, platform::DefaultsDomain& defaults, InstalledCopies& copies,
        shell::Alerts& alerts);

    // The other copies ("deze…" + ".app", any letter case) directly in the applications folder, as
    // they are listed (a link stays the link), sorted by name; the running copy never, even
    // through a link.
    QStringList findOldDezeCopies() const;
    // Unregisters and deletes each; an item already gone is no failure, the others are reported
    // together in one alert at the end.
    void removeOldDezeCopies(const QStringList& copies);
    // The chosen groups, in the order application support, caches and logs, preferences.
    void removeSavedData(bool preferences, bool applicationSupport, bool cachesLogsAndState);
    // Resets the Apple Events grant of every identity found; the results are not used.
    void resetAutomationGrants();

    // The names the program's data goes by: "Deze", "deze" and the bundle identifier.
    static QStringList dataNames();
    // The applications folder as the texts name it: macOS's "/Applications", here the user's own.
    QString applicationsFolderName() const;

private:
    QString applicationsFolder() const;

    platform::Platform& platform_;
    platform::DefaultsDomain& defaults_;
    InstalledCopies& copies_;
    shell::Alerts& alerts_;
};

} // namespace deze::install

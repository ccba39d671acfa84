#pragma once

#include "launchers/ApplicationInspection.h"
#include "launchers/LaunchAddTargets.h"
#include "model/LauncherRecords.h"

#include <QString>

#include <optional>

namespace deze {
class AppModel;
}
namespace deze::platform {
struct Platform;
}
namespace deze::shell {
class Alerts;
struct Alert;
}
namespace deze::tracking {
class Tracking;
}

namespace deze::launchers {

class NewWindowMechanics;
class NewWindowMethods;
class QuicklyLaunchItems;

// The user's own launchers: web links and per-application new-window launchers, their records,
// adding and removing them, and running a new-window launcher by its method.
class CustomLaunchers {
public:
    CustomLaunchers(AppModel& model, platform::Platform& platform, tracking::Tracking& tracking,
        QuicklyLaunchItems& items, NewWindowMethods& methods, NewWindowMechanics& mechanics, shell::Alerts& alerts);

    // Set when the launcher window opens for adding; read, never cleared, by the next add.
    std::optional<LaunchAddTargets> pendingLauncherTargets;

    void addCustomNewWindowLauncher(const CustomNewWindowLauncher& launcher);
    // The record and its place in the row; folders, hidden ids and favorites keep their mention.
    void removeCustomNewWindowLauncher(const QString& id);
    void runCustomNewWindowLauncher(const CustomNewWindowLauncher& launcher);
    // The application at `path` looked into for the New Window Setup sheet; nothing when it is no
    // readable application with an identifier.
    std::optional<CustomNewWindowInspection> inspectApplication(const QString& path);
    // The sheet's quick picks, read anew on every call.
    QList<QuickPickApplication> quickPickApplications();
    // Where the sheet's two open panels start: the system's applications and the user's own.
    QString systemApplicationsFolder() const;
    QString userApplicationsFolder() const;
    // A new instance of the application with the command line's words as its arguments (no shell).
    void launchCustomApplicationCommand(
        const QString& applicationPath, const QString& bundleIdentifier, const QString& commandLine);

    // Asks for a web link's name, address and icon in the "Add Custom URL" alert and adds it.
    void showAddCustomURLDialog();
    // That alert: its accessory holds the name, the icon pop-up and the address, in this order.
    static shell::Alert addCustomURLAlert();
    // The icons the dialog offers: the spider web first, then every emoji scalar of U+203C–U+3299
    // and U+1F000–U+1FAFF in order, those not drawn as emoji by default with U+FE0F; none twice.
    static const QStringList& emojiGlyphChoices();

    // A web link from the fields of its dialog: both trimmed, neither blank; an address without a
    // scheme gets "https://". False when nothing was added.
    bool addCustomWebLauncher(const QString& name, const QString& address, const QString& glyph);
    static QString webAddressWithScheme(const QString& address);
    // U+1F578 U+FE0F.
    static QString spiderWeb();

private:
    AppModel& model_;
    platform::Platform& platform_;
    tracking::Tracking& tracking_;
    QuicklyLaunchItems& items_;
    NewWindowMethods& methods_;
    NewWindowMechanics& mechanics_;
    shell::Alerts& alerts_;
};

} // namespace deze::launchers

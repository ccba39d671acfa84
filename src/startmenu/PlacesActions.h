#pragma once

#include "startmenu/PowerOptions.h"

#include <QList>
#include <QString>

namespace deze {
class AppModel;
}
namespace deze::platform {
struct Platform;
}

namespace deze::tracking {
struct Periphery;
}

namespace deze::startmenu {

// One place of the places column: its title and the folder it opens.
struct Place {
    QString title;
    QString path;
    friend bool operator==(const Place&, const Place&) = default;
};

// What the entries of the Start Menu's places column do: the user's name, the six places opened
// in a new file manager window, AirDrop and Terminal, and the system buttons (Activity Monitor,
// System Settings, the Trash and its menu, the power dialog), through window tracking's
// opening and script helpers.
class PlacesActions {
public:
    static inline const QString terminalIdentifier = QStringLiteral("com.apple.Terminal");
    static inline const QString activityMonitorIdentifier = QStringLiteral("com.apple.ActivityMonitor");
    static inline const QString systemSettingsIdentifier = QStringLiteral("com.apple.systempreferences");
    static inline const QString airDropPath
        = QStringLiteral("/System/Library/CoreServices/Finder.app/Contents/Applications/AirDrop.app");

    PlacesActions(
        AppModel& model, platform::Platform& platform, shell::Alerts& alerts, tracking::Periphery& periphery);

    QString fullUserName() const;
    // Computer, Home Folder, Documents, Downloads, Desktop and iCloud, with their folders now.
    QList<Place> places() const;
    // The file manager's script for a new window at the folder.
    static QString finderWindowScript(const QString& path);
    // A new window at the folder, then the file manager to the front. A folder that is missing
    // or a file manager that refuses is passed over in silence.
    void openFolderInFinder(const QString& path);
    // Only where the system has AirDrop; nothing otherwise.
    void openAirDrop();
    void openApplication(const QString& bundleIdentifier);
    // Why nothing here plays the part of the identifier's application; empty when something does.
    QString unavailableReason(const QString& bundleIdentifier) const;
    void openTrashFolder();
    void showTrashInfoWindow();
    void confirmAndEmptyTrash();
    // The Settings button's request: the settings window without a highlighted context.
    void clearSettingsHighlight();
    void showPowerOptions() { power_.showPowerOptions(); }

private:
    AppModel& model_;
    platform::Platform& platform_;
    PowerOptions power_;
    tracking::Periphery& periphery_;
};

} // namespace deze::startmenu

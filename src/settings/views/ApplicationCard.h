#pragma once

#include "settings/views/PresetsBlock.h"

#include <QString>
#include <QWidget>

#include <expected>
#include <functional>

namespace deze {
class AppModel;
}
namespace deze::packages {
class QPAKRegistration;
}
namespace deze::platform {
class LoginItems;
class Scripting;
} // namespace deze::platform
namespace deze::shell {
class Alerts;
class Requests;
} // namespace deze::shell
namespace deze::tracking {
class Tracking;
}

namespace deze::settings {

class SettingsCard;
class SettingsTabRequests;
struct SettingsTabState;

// What the composition hands the Application card.
struct ApplicationCardServices {
    AppModel& model;
    shell::Requests& requests;
    shell::Alerts& alerts;
    const platform::LoginItems& loginItems;
    // The package association; none shows the .qpak toggle disabled.
    packages::QPAKRegistration* qpak = nullptr;
    // Switches the login item; the failure says what did not change.
    std::function<std::expected<void, QString>(bool enabled)> setOpenAtLogin;
    // The running program, links resolved.
    QString applicationPath;
    // "Restore Defaults": the dialog with the installed preset's restore; none shows it disabled.
    std::function<void()> restoreDefaults;
    // "Uninstall Application" (settings::startUninstall); none shows it disabled.
    std::function<void()> startUninstall;
    // The Alternate AX list; none shows "Application List…" disabled.
    tracking::Tracking* tracking = nullptr;
    platform::Scripting* scripting = nullptr;
    PresetsBlock::Inputs presets;
};

// What the tab adds.
struct ApplicationCardInputs {
    ApplicationCardServices services;
    SettingsTabState& state;
    SettingsTabRequests& tabRequests;
    // "Search Settings".
    std::function<void()> showSettingsSearch;
    // The tab's state changed here: the tab looks again.
    std::function<void()> changed;
};

// The first card of the Settings tab: the hot keys and "Search Settings" in its header; the
// .qpak toggle, "Open Deze at Login", the program's path and "Restore Defaults"; the missing apps
// box and the machine speed; then the presets block. Always open. Main thread.
SettingsCard* applicationCard(ApplicationCardInputs inputs, QWidget* parent);

// A floating panel above the Settings window holding what `content` builds (it gets the panel's
// close); it stays when the program is deactivated. Deleted when closed.
QWidget* showAlternateAXListWindow(const QString& title,
    const std::function<QWidget*(std::function<void()> close, QWidget* parent)>& content, int width, int height,
    QWidget* settingsWindow);

} // namespace deze::settings

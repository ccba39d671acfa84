#pragma once

// What the Settings tab's own controls do beyond writing a setting: the two toggles with side
// effects, the Application card's restore and login switch, the start icon request, the picked
// base colour, and the top menu bar prompt with its follow-up. Main thread.

#include "install/InstallRecord.h"
#include "settings/SettingBinding.h"
#include "settings/WriteGlobalDefaultsBool.h"

#include <QString>

#include <expected>
#include <functional>
#include <optional>

namespace deze {
class AppModel;
}
namespace deze::appearance {
class AppColorsHost;
}
namespace deze::packages {
class QPAKRegistration;
}
namespace deze::platform {
class Defaults;
class LoginItems;
class Scheduler;
class SystemInfo;
} // namespace deze::platform
namespace deze::shell {
class Alerts;
}

namespace deze::settings {

struct SettingsTabState;

// "No Edge Line": every write stores its key, changed or not.
SettingBinding<bool> noEdgeLineBinding(AppModel& model);

struct DarkIconsEffects {
    AppModel& model;
    shell::Alerts& alerts;
    std::function<void()> clearApplicationIconCache;
    std::function<void()> reapplyTaskbarState;
    std::function<void()> relaunchProgram;
};
// "Dark Icons": a change empties the icon caches, re-applies the taskbar and offers a restart.
SettingBinding<bool> darkIconsBinding(DarkIconsEffects effects);

// The name after "Last Used: ": the stored one trimmed, else an offered installation profile,
// else "App Defaults".
QString lastUsedPresetDisplayName(const QString& stored, const std::optional<QString>& installedProfile);

// A new context request: the Settings tab opens the target's card, scrolls to it and lights it.
void requestSettingsContextHighlight(AppModel& model, const QString& targetID);

// "Custom:#RRGGBB" becomes the taskbar's interface base colour; none does nothing.
void applyPickedBaseColor(AppModel& model, const std::optional<QString>& colorName);

struct InstalledPresetRestore {
    AppModel& model;
    install::InstallRecord::Identity identity;
    appearance::AppColorsHost& host;
};
// The preset chosen at installation ("Bottom Glass" when none is recorded) applied and recorded.
void restoreInstalledTaskbarPreset(const InstalledPresetRestore& restore);

// Switches the login item; the failure says what did not change.
using OpenAtLoginChange = std::function<std::expected<void, QString>(bool enabled)>;

// "Open Deze at Login" changed to `enabled`: a refused change snaps back to what the desktop
// reports and says so once; without macOS's services (a desktop's autostart entry) the alert says
// what failed.
void changeOpenAtLogin(SettingsTabState& state, bool enabled, const OpenAtLoginChange& setOpenAtLogin,
    const platform::LoginItems& loginItems, shell::Alerts& alerts, bool macOSServices = true);

// The .qpak tick changed: one change at a time; the tick follows the real state once it is done.
// `changed` runs when the state changed (busy now, or done).
// Without the Finder (files opened by the freedesktop rules) a default with no other application to
// give it to is offered to be dropped instead (QPAKRegistration::offerToStopBeingQPAKDefault).
void changeQPAKRegistration(SettingsTabState& state, bool enabled, packages::QPAKRegistration& registration,
    std::function<void()> changed, bool finder = true);

struct MenuBarPrompt {
    AppModel& model;
    shell::Alerts& alerts;
    const platform::SystemInfo& systemInfo;
    // `writeGlobalDefaultsBool` on the platform's defaults.
    std::function<bool(const QString& key, bool value)> writeGlobalBool;
};
// "MacOS Top Menu Bar": true when the user continued. A write that did not take is told that the
// setting could not be changed; a desktop without a menu bar is asked nothing and goes on.
bool askHideMacOSMenuBar(const MenuBarPrompt& prompt);

// Top detection manual with no buffer at once; the Applications Container locks a turn later.
void applyNoBufferTopDetection(AppModel& model, platform::Scheduler& scheduler);

} // namespace deze::settings

#pragma once

// The "Restore Defaults" dialog of the Settings page and the removal of the user's presets and
// icons behind it. The removal only ever touches the program's own folder: a folder there that
// is a symbolic link is removed as a link, never emptied through it. Main thread.

#include <QString>

#include <expected>
#include <functional>

namespace deze {
class AppModel;
}
namespace deze::appearance {
class AppColors;
class AppColorsHost;
class CustomIcons;
class StartButtonFaces;
} // namespace deze::appearance
namespace deze::platform {
class Paths;
}
namespace deze::shell {
class Alerts;
}

namespace deze::packages {

class RestoreDefaults {
public:
    static inline const QString packagesFolderName = QStringLiteral("Preset Packages");
    static inline const QString packageLinksKey = QStringLiteral("dezePresetIconPackLinks");

    struct Services {
        AppModel& model;
        const platform::Paths& paths;
        shell::Alerts& alerts;
        appearance::CustomIcons& customIcons;
        appearance::AppColors& appColors;
        appearance::StartButtonFaces& startButton;
        // Re-applies the taskbar and draws every task icon again (clearing the icon caches first).
        appearance::AppColorsHost& host;
    };

    explicit RestoreDefaults(Services services) : services_(services) { }

    // Asks which of the three to do and does them, in order; `restorePresetAndSettings` is the
    // Settings page's own restore of the default preset and settings.
    void showRestoreDefaultsDialog(const std::function<void()>& restorePresetAndSettings);

    // The presets folder, the icon cache folder, the packages folder's contents and every
    // ".qpak", ".deze", ".plist" and ".json" file below the program's folder; the custom icons
    // forgotten. Stops at the first failure (its text for the user), keeping what is left.
    std::expected<void, QString> removeCustomPresetsAndIcons();
    // Empties "Preset Packages" (the folder itself stays) and forgets the packages' links.
    std::expected<void, QString> clearPresetPackagesFolder();

private:
    void restoreDefaultIconsAndColors();

    Services services_;
};

} // namespace deze::packages

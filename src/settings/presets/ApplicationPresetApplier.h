#pragma once

// Applying a built-in application preset to the running program: the package presets through
// their packages, every other one with the user's icon choice, the blue ones with their bundled
// taskbar image, and the offered installation profiles recorded as installed. Main thread.

#include "install/InstallRecord.h"

#include <QString>

#include <functional>

namespace deze {
class AppModel;
}
namespace deze::appearance {
class AppColors;
class AppColorsHost;
class CustomIcons;
} // namespace deze::appearance
namespace deze::packages {
class BlueTaskbarPresetImages;
class EmbeddedPresets;
} // namespace deze::packages
namespace deze::shell {
class Alerts;
}

namespace deze::settings {

class ApplicationPresetApplier {
public:
    struct Services {
        AppModel& model;
        shell::Alerts& alerts;
        appearance::AppColors& appColors;
        appearance::AppColorsHost& colorsHost;
        appearance::CustomIcons& customIcons;
        packages::BlueTaskbarPresetImages& blueImages;
        packages::EmbeddedPresets& embeddedPresets;
        // Writes "Favorites Layout.json" for its other readers; its failure is the launchers'.
        std::function<void()> writeFavoritesLayoutFile;
        install::InstallRecord::Identity installIdentity;
    };

    explicit ApplicationPresetApplier(Services services) : services_(std::move(services)) { }

    // True when applied; false when the user cancelled or it failed (nothing changed then).
    bool applyApplicationPreset(const QString& name);
    // The preset's values alone, the favourites kept.
    void applyApplicationPresetValues(const QString& name);
    // The same as applyApplicationPreset; a successful "Top Classic" or "Bottom Glass" becomes the
    // installed profile.
    bool applyChosenApplicationPreset(const QString& name);

private:
    void recordInstalledProfile(const QString& name);

    Services services_;
};

} // namespace deze::settings

#pragma once

// The Application Presets window: a built-in preset or a saved package compared with the current
// settings, then applied; packages imported, exported and removed, and the current settings
// saved as a new one, all from the one window. It is run again, as the alerts run theirs,
// after every control but "Continue →" with a choice and "Cancel". Main thread, modal.

#include "install/presets/PresetPreviewPicture.h"
#include "settings/presets/views/PresetChooserModel.h"

#include <QImage>

#include <functional>

#include <memory>

namespace deze {
class AppModel;
}
namespace deze::appearance {
class CustomIcons;
}
namespace deze::packages {
class PackageImportCommands;
class PresetExport;
class PresetPackages;
class PresetSettings;
} // namespace deze::packages
namespace deze::platform {
class Scheduler;
}
namespace deze::shell {
class TaskbarDialogs;
}

namespace deze::settings {

class ApplicationPresetApplier;
class PresetCatalogue;
class PresetPackageOperations;

class ApplicationPresetsChooser {
public:
    struct Services {
        AppModel& model;
        // The window's opening steps.
        platform::Scheduler& scheduler;
        shell::TaskbarDialogs& dialogs;
        const PresetCatalogue& catalogue;
        ApplicationPresetApplier& applier;
        PresetPackageOperations& operations;
        const packages::PresetPackages& packages;
        const packages::PresetSettings& presetSettings;
        packages::PresetExport& presetExport;
        packages::PackageImportCommands& importCommands;
        appearance::CustomIcons& customIcons;
        // The taskbar pictures of the blue presets, for their previews.
        install::presets::PresetTaskbarImages presetImages = {};
        // The preview picture a built-in package carries ("Sleek Classy"); none for the rest.
        std::function<std::optional<QImage>(const QString& presetName)> embeddedPreviewImage = {};
    };

    static inline const QString dialogIdentifier = QStringLiteral("application-presets-chooser");

    explicit ApplicationPresetsChooser(Services services);
    ~ApplicationPresetsChooser();

    // With `flashPresetList` the preset list flashes as the window opens, else its menu opens.
    void showApplicationPresetsChooser(bool flashPresetList);

    // The window's state, of the opening running or the last one (each opening starts afresh).
    PresetChooserModel* session() { return session_.get(); }

    Services& services() { return services_; }

private:
    Services services_;
    std::unique_ptr<PresetChooserModel> session_;
};

} // namespace deze::settings

#pragma once

// The user's saved preset packages as the Application Presets window handles them: importing one
// into the presets folder, exporting one to a place the user picks, and removing one. Every
// failure is shown as "Settings Transfer Failed"; cancelling ends silently. Main thread, modal.

#include <QString>

#include <optional>

namespace deze {
class AppModel;
}
namespace deze::packages {
class PackageImport;
}
namespace deze::platform {
class Paths;
}
namespace deze::shell {
class Alerts;
class FileDialogs;
} // namespace deze::shell

namespace deze::settings {

class PresetPackageOperations {
public:
    struct Services {
        shell::Alerts& alerts;
        shell::FileDialogs& fileDialogs;
        packages::PackageImport& import;
        const platform::Paths& paths;
        // Its passphrase seals the exported preset.
        const AppModel& model;
    };

    explicit PresetPackageOperations(Services services) : services_(std::move(services)) { }

    // The name the package was saved under; none when cancelled or failed. Without a file the
    // user is asked for one.
    std::optional<QString> importPresetPackage(const std::optional<QString>& file);
    void exportPresetPackage(const QString& name);
    void removePresetPackage(const QString& name);

    // "<presets folder>/<name>.qpak".
    QString savedPackagePath(const QString& name) const;

private:
    Services services_;
};

} // namespace deze::settings

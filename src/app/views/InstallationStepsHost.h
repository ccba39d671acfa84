/*
 * Declares the object through which the installation decision shows its window and works on
 * packages and presets. It borrows its services by reference and owns only the package type
 * registration, and it names the service types without including their headers.
 */
#pragma once

#include "install/InstallationSteps.h"

#include <memory>

namespace deze {
class AppModel;
}
namespace deze::platform {
struct Platform;
}
namespace deze::shell {
class Alerts;
}
namespace deze::packages {
class EmbeddedPresets;
class PresetPackages;
// Only declared here, so code that may destroy the unique_ptr below, the constructor included, has
// to sit in the source file.
class QPAKRegistration;
} // namespace deze::packages
namespace deze::install {
class InstallationOptions;
}
namespace deze::tracking {
class TaskbarRefreshes;
}

namespace deze::app {

// The installation decision's reach into the window, the packages and the presets.
class InstallationStepsHost final : public install::InstallationSteps {
public:
    // References only: each service must outlive the host.
    struct Services {
        AppModel& model;
        platform::Platform& platform;
        shell::Alerts& alerts;
        install::InstallationOptions& window;
        packages::PresetPackages& packages;
        packages::EmbeddedPresets& embeddedPresets;
        // Re-applies the taskbar after a preset.
        tracking::TaskbarRefreshes& refreshes;
    };

    explicit InstallationStepsHost(Services services);
    ~InstallationStepsHost() override;

    install::InstallResult showInstallationOptionsWindow() override;
    void exportUpgradeSnapshot() override;
    void applyInstallationPreset(const QString& name) override;
    void registerPackageType() override;
    void applyDemoPreset() override;

private:
    Services services_;
    // Null until registerPackageType() is called, then held until the next such call or the host's
    // end.
    std::unique_ptr<packages::QPAKRegistration> registration_;
};

} // namespace deze::app

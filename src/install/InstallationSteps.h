#pragma once

#include "install/InstallMethod.h"

#include <QString>

namespace deze::install {

// What the installation decision asks of the subsystems beside and above it; the composition
// implements it over the window, the packages and the presets.
class InstallationSteps {
public:
    virtual ~InstallationSteps() = default;
    // Runs the Installation Options window; the user's choices land in the hand-over state.
    virtual InstallResult showInstallationOptionsWindow() = 0;
    // Saves the settings and icons as an upgrade package; a failure is told to the user.
    virtual void exportUpgradeSnapshot() = 0;
    // "Just Glass", "Top Classic" (written as "Top MacOS") or another built-in preset by name.
    virtual void applyInstallationPreset(const QString& name) = 0;
    // Makes this copy the default application for .qpak packages.
    virtual void registerPackageType() = 0;
    // The embedded "Sleek Classy" preset, then the taskbar state again.
    virtual void applyDemoPreset() = 0;
};

} // namespace deze::install

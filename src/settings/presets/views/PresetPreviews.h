#pragma once

// The drawn previews of the presets outside the chooser: the confirmation's, the renderer of the
// current-settings thumbnail, and a package's preview in its details.

#include "install/presets/PresetPreviewPicture.h"
#include "packages/DezePackageDetails.h"
#include "settings/presets/PresetConfirmation.h"
#include "settings/presets/SettingsPresetPreviewCache.h"

namespace deze::packages {
class BlueTaskbarPresetImages;
}

namespace deze::settings {

// The changes and their preview in the confirmation's 520 × 300 area.
PresetPreviewFiller presetConfirmationPreview(
    const QStringList& changes, const QString& presetName, install::presets::PresetTaskbarImages presetImages);

// Draws the thumbnail of the current settings: the synthetic preview of their lines over the
// taskbar image, at twice its size in pixels so that it stays sharp on a dense screen.
SettingsPresetPreviewCache::Renderer presetThumbnailRenderer(install::presets::PresetTaskbarImages presetImages);

// The synthetic preview of a package's preset for "Inspect Details", over the blue presets'
// taskbar images.
class PackagePresetPreviews final : public packages::PresetPreviewRenderer {
public:
    explicit PackagePresetPreviews(packages::BlueTaskbarPresetImages& images) : images_(images) { }

    std::optional<QImage> renderPresetPreview(
        const QStringList& lines, const std::optional<QImage>& taskbarImage) override;

private:
    packages::BlueTaskbarPresetImages& images_;
};

} // namespace deze::settings

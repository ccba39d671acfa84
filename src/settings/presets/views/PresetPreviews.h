#pragma once

// The drawn previews of the presets outside the chooser: the confirmation's, and the renderer of
// the current-settings thumbnail.

#include "install/presets/PresetPreviewPicture.h"
#include "settings/presets/PresetConfirmation.h"
#include "settings/presets/SettingsPresetPreviewCache.h"

namespace deze::settings {

// The changes and their preview in the confirmation's 520 × 300 area.
PresetPreviewFiller presetConfirmationPreview(
    const QStringList& changes, const QString& presetName, install::presets::PresetTaskbarImages presetImages);

// Draws the thumbnail of the current settings: the synthetic preview of their lines over the
// taskbar image, at twice its size in pixels so that it stays sharp on a dense screen.
SettingsPresetPreviewCache::Renderer presetThumbnailRenderer(install::presets::PresetTaskbarImages presetImages);

} // namespace deze::settings

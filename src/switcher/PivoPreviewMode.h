#pragma once

#include <QString>

#include <array>

namespace deze::switcher {

// How the switcher previews what is selected; stored by its raw value in `piVoPreviewMode`.
enum class PivoPreviewMode { tiles, thumbnails, focusWindow, noPreview };

inline constexpr std::array allPreviewModes { PivoPreviewMode::tiles, PivoPreviewMode::thumbnails,
    PivoPreviewMode::focusWindow, PivoPreviewMode::noPreview };

QString rawValue(PivoPreviewMode mode);
// Unknown text reads as Tiles, the setting's default.
PivoPreviewMode previewModeFromRaw(const QString& raw);

} // namespace deze::switcher

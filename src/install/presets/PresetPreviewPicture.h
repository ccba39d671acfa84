#pragma once

#include "install/presets/DezePresetPreviewConfig.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace deze::install::presets {

// The taskbar image the program carries for a preset of that name (the blue presets'); none for
// the others. The presets and packages hand it in.
using PresetTaskbarImages = std::function<std::optional<QImage>(const QString& presetName)>;

// Everything the synthetic preview draws, fixed when it is made.
struct PresetPreviewPicture {
    DezePresetPreviewConfig config;
    std::optional<QImage> backgroundImage; // the wallpaper sample
    std::optional<QImage> taskbarImage;
};

// Where the wallpaper samples lie: ":/deze/1.jpg" for a top taskbar, ":/deze/2.jpg" for the rest.
QString presetPreviewWallpaperPath(
    DezePresetPreviewConfig::Edge edge, const QString& resourceRoot = QStringLiteral(":/deze"));

// The picture of a preset: its configuration, the wallpaper sample of its edge, and the taskbar
// image given, else the one the program carries for a blue preset of that name. Main thread.
PresetPreviewPicture makePresetPreviewPicture(const QStringList& settingLines,
    const std::optional<QString>& presetName, const std::optional<QImage>& taskbarImage,
    const PresetTaskbarImages& presetImages);

// The wallpaper samples are decoded at their first use and kept (4 MB each) for the previews that
// follow; a window that showed previews gives them back when it closes. Main thread.
void releasePresetPreviewSamples();

} // namespace deze::install::presets

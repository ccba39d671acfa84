/*
 * Puts together what a preset preview draws, from the setting lines, the name and the images
 * handed in. Both wallpaper samples live in one static array: making a picture fills it on demand,
 * releasing empties it, and a later picture decodes again.
 */
#include "install/presets/PresetPreviewPicture.h"

#include <QImageReader>

using namespace Qt::StringLiterals;

namespace deze::install::presets {

namespace {

QImage samples[2];

} // namespace

QString presetPreviewWallpaperPath(DezePresetPreviewConfig::Edge edge, const QString& resourceRoot)
{
    return resourceRoot + (edge == DezePresetPreviewConfig::Edge::top ? u"/1.jpg"_s : u"/2.jpg"_s);
}

PresetPreviewPicture makePresetPreviewPicture(const QStringList& settingLines,
    const std::optional<QString>& presetName, const std::optional<QImage>& taskbarImage,
    const PresetTaskbarImages& presetImages)
{
    PresetPreviewPicture picture { .config = DezePresetPreviewConfig(settingLines, presetName),
        .backgroundImage = std::nullopt,
        .taskbarImage = taskbarImage };
    if (!picture.taskbarImage && presetName && presetImages)
        picture.taskbarImage = presetImages(*presetName);
    // Decoded once while previews are shown: every preview of an edge shows the same sample.
    const bool top = picture.config.edge == DezePresetPreviewConfig::Edge::top;
    QImage& sample = samples[top ? 0 : 1];
    // A null image means not yet decoded; a failed read leaves it null, so the next call tries
    // again and this picture goes without a background.
    if (sample.isNull())
        sample = QImageReader(presetPreviewWallpaperPath(picture.config.edge)).read();
    if (!sample.isNull())
        picture.backgroundImage = sample;
    return picture;
}

void releasePresetPreviewSamples()
{
    // Pictures already made keep their pixels, since QImage shares them by reference count.
    for (QImage& sample : samples)
        sample = QImage();
}

} // namespace deze::install::presets

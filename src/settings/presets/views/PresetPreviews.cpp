/*
 * Fits the shared preset drawing to three kinds of caller: one that wants a widget filled, one
 * that wants an image on demand, and one that calls a virtual method. The first two get closures
 * that hold their own inputs and so can run after the call that made them has returned. The method
 * draws at once and reads its images through a reference, so the image store given to the class
 * must outlive the object.
 */
#include "settings/presets/views/PresetPreviews.h"

#include "install/presets/views/DezePresetSyntheticPreviewView.h"
#include "install/presets/views/PresetPreviewPanel.h"
#include "packages/BlueTaskbarPresetImages.h"

#include <QWidget>

namespace deze::settings {

namespace {
// The panel puts 14 and the 242-wide preview beside its lines.
constexpr int previewColumn = 14 + 242;
} // namespace

// Nothing is drawn here: the returned closure builds the panel when it is handed an area. The
// lines get what the preview leaves of the width, so in the 520-wide area they have 520 − 256 =
// 264.
PresetPreviewFiller presetConfirmationPreview(
    const QStringList& changes, const QString& presetName, install::presets::PresetTaskbarImages presetImages)
{
    // `changes` and `presetName` come in as references, so they are captured by value; a reference
    // capture would dangle once the caller's strings are gone.
    return [changes, presetName, presetImages = std::move(presetImages)](QWidget& area) {
        QWidget* panel = install::presets::makePresetPreviewPanel(changes, presetName, std::nullopt,
            presetConfirmationPreviewSize.width() - previewColumn, presetConfirmationPreviewSize.height(),
            presetImages, &area);
        panel->move(0, 0);
        // A child added to a widget that is already visible stays hidden until it is shown.
        panel->show();
    };
}

SettingsPresetPreviewCache::Renderer presetThumbnailRenderer(install::presets::PresetTaskbarImages presetImages)
{
    // The closure leaves its captured images unchanged, so one renderer can draw any number of
    // thumbnails. A null background becomes an empty optional, which is how the picture is told
    // that there is no taskbar image.
    return [presetImages = std::move(presetImages)](const QStringList& lines, const QImage& background, QSize size) {
        return install::presets::renderPresetPreview(size,
            install::presets::makePresetPreviewPicture(lines, std::nullopt,
                background.isNull() ? std::nullopt : std::optional(background), presetImages),
            2.0);
    };
}

std::optional<QImage> PackagePresetPreviews::renderPresetPreview(
    const QStringList& lines, const std::optional<QImage>& taskbarImage)
{
    // The full qualification is needed: inside this method the bare name finds the method itself,
    // not the free function that draws. The lookup can hold `images_` by reference because the
    // picture is built and drawn within this one statement.
    const QImage image = install::presets::renderPresetPreview(packages::renderedPreviewSize,
        install::presets::makePresetPreviewPicture(lines, std::nullopt, taskbarImage,
            [&images = images_](const QString& name) { return images.backgroundImageNamed(name); }));
    // A drawing that yields a null image is reported as no value, so a caller that gets a value
    // can rely on a non-null image.
    if (image.isNull())
        return std::nullopt;
    return image;
}

} // namespace deze::settings

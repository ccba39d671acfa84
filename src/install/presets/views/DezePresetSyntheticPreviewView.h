#pragma once

#include "install/presets/PresetPreviewPicture.h"

#include <QImage>
#include <QSize>
#include <QWidget>

class QPainter;

namespace deze::install::presets {

// Draws the miniature desktop of a preset into `size` (the view's bounds): wallpaper crop,
// taskbar with its Start button, task buttons, clock and media control, and the opened Start
// Menu. The layout is worked out with y growing upwards and turned over once, at drawing.
void paintPresetPreview(QPainter& painter, QSizeF size, const PresetPreviewPicture& picture);

// The same drawing in an image of `size` points (the Settings thumbnails are 160 × 100).
QImage renderPresetPreview(QSize size, const PresetPreviewPicture& picture, qreal devicePixelRatio = 1);

// The preview as a view: it only draws, it takes no input.
class DezePresetSyntheticPreviewView final : public QWidget {
    Q_OBJECT
public:
    DezePresetSyntheticPreviewView(QSize size, const QStringList& settingLines, const std::optional<QString>& presetName,
        const std::optional<QImage>& taskbarImage, const PresetTaskbarImages& presetImages,
        QWidget* parent = nullptr);

    const PresetPreviewPicture& picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PresetPreviewPicture picture_;
    QColor separator_; // taken once, as the border colour
};

} // namespace deze::install::presets

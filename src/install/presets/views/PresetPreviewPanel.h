#pragma once

#include "install/presets/PresetPreviewPicture.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace deze::install::presets {

// A preset's bulleted setting lines (a scrolling, selectable text `width` × `height`) beside the
// label "Preset Preview" and the drawn preview: `width` + 14 + 242 wide, `height` high, laid out
// with fixed frames.
QWidget* makePresetPreviewPanel(const QStringList& settingLines, const std::optional<QString>& presetName,
    const std::optional<QImage>& taskbarImage, int width, int height, const PresetTaskbarImages& presetImages,
    QWidget* parent = nullptr);

} // namespace deze::install::presets

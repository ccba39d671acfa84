#pragma once

#include "packages/DezeBlueTaskbarPreset.h"

#include <QImage>
#include <QString>

#include <array>
#include <optional>

namespace deze::packages {

// The blue presets' taskbar backgrounds: each preset's PNG stretched to 3840 × 68 pixels, kept
// once made for as long as this object lives. A missing or unreadable file is tried again on the
// next call. Main thread.
class BlueTaskbarPresetImages {
public:
    // Where the program's resources lie; the program's own are ":/deze".
    explicit BlueTaskbarPresetImages(QString resourceRoot = QStringLiteral(":/deze"))
        : root_(std::move(resourceRoot))
    { }

    // The PNG named after the preset at the top of the resources, else in "ThemeBackgroundSamples".
    std::optional<QImage> backgroundImage(DezeBlueTaskbarPreset preset);
    // The same by the preset's name; none for a name that is no blue preset's.
    std::optional<QImage> backgroundImageNamed(const QString& presetName);

private:
    QString root_;
    std::array<std::optional<QImage>, blueTaskbarPresets.size()> cache_;
};

} // namespace deze::packages

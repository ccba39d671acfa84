#pragma once

// The three built-in blue presets that carry a taskbar background image of the program's own:
// their names, the lines of the settings they add, and the image resource each one shows.

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace deze::packages {

enum class DezeBlueTaskbarPreset { streaks, camo1, camo2 };

inline constexpr std::array<DezeBlueTaskbarPreset, 3> blueTaskbarPresets { DezeBlueTaskbarPreset::streaks,
    DezeBlueTaskbarPreset::camo1, DezeBlueTaskbarPreset::camo2 };

// The preset of that exact name ("Blue Streaks", "Blue Camo 1", "Blue Camo 2"); none for any other.
std::optional<DezeBlueTaskbarPreset> blueTaskbarPreset(const QString& rawValue);
QString rawValue(DezeBlueTaskbarPreset preset);
// The PNG's name, without its extension.
QString resourceName(DezeBlueTaskbarPreset preset);
// "Label: value" lines of the settings the preset adds, in order.
QStringList settingLines(DezeBlueTaskbarPreset preset);

} // namespace deze::packages

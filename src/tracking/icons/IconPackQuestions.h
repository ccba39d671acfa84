#pragma once

#include <QString>

#include <optional>

namespace deze::shell {
class Alerts;
}

namespace deze::tracking {

enum class IconPackOverwriteAnswer { useInstalled, overwrite, cancel };
IconPackOverwriteAnswer confirmIconPackOverwrite(shell::Alerts& alerts, const QString& packName);
// true: restore default icons (and colours); false: keep the current ones; nothing: cancelled.
std::optional<bool> askApplyApplicationPreset(shell::Alerts& alerts, const QString& presetName);

} // namespace deze::tracking

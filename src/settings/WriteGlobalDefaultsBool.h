#pragma once

#include <QString>

namespace deze::platform {
class Defaults;
class SystemInfo;
} // namespace deze::platform

namespace deze::settings {

// The system-wide preferences domain, where the menu bar's hiding is kept.
inline const QString globalDefaultsDomain = QStringLiteral("NSGlobalDomain");

// Writes one Boolean of the system-wide preferences and stores it; true only when it applied.
// Those preferences belong to a desktop with a system menu bar: where there is none (X11
// desktops), nothing is written and the answer is false, so no caller reports a change that
// did not happen. Main thread.
bool writeGlobalDefaultsBool(
    platform::Defaults& defaults, const platform::SystemInfo& system, const QString& key, bool value);

} // namespace deze::settings

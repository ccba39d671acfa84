#pragma once

#include <optional>

namespace deze {
class AppModel;
}

namespace deze::shell {

// Whether the system menu bar counts as hidden for a top taskbar. "Auto Detect" (the default)
// follows the system's menu-bar hiding preference, a missing one counting as hidden; "Manual"
// follows "topContextMenuManualMode". `systemHidesMenuBar` is nothing where the system has no
// such preference (X11 desktops have no global menu bar).
bool topMenuBarIsHidden(const AppModel& model, std::optional<bool> systemHidesMenuBar);

} // namespace deze::shell

#pragma once

#include "shell/SettingsPalette.h"

namespace deze {
class AppModel;
}

namespace deze::settings {

// The palette of the ten "settingsColor." settings. A stored text that is not a colour still
// counts as chosen, and reads as #D3D3D3.
shell::SettingsPalette settingsPaletteFromModel(const AppModel& model);

// "Restore Default Menu Colors": every one of the ten settings back to its default.
void restoreDefaultMenuColors(AppModel& model);

} // namespace deze::settings

#pragma once

// The controls of a package export dialog while it is open: the name field in the accessory
// area, and the check boxes laid into it. Described as data so the alert shows them and a test
// answers them.

#include "packages/DezeDevControlsCheckbox.h"
#include "shell/Alerts.h"

namespace deze::packages {

struct DezePackageNamePrompt {
    shell::AlertAccessory view;
    shell::AlertAccessoryField field;
    shell::AlertCheckBox icons;
    shell::AlertCheckBox presets;
    DezeDevControlsCheckbox devControls;
    bool devControlsAvailable = false;
};

} // namespace deze::packages

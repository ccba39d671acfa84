#pragma once

#include "settings/views/SettingRows.h"

#include <QImage>

#include <functional>

namespace deze {
class AppModel;
}

namespace deze::settings {

struct PivoSwitcherOptionsInputs {
    AppModel& model;
    // The switcher's icon (QuicklyLaunchItems::pivoSwitcherIconImage); none shows the label alone.
    std::function<QImage()> pivoSwitcherIconImage;
    // The switcher's own control strip, made by its folder: a switcher::PivoViewControls with no
    // displayed mode, no actions (so no lock and no permission reset) and the settings style. None
    // leaves the row with its label alone.
    std::function<QWidget*(QWidget* parent)> pivoViewControls;
};

// "Pivo Switcher Options": the switcher's own view controls in the settings style, and the
// Control+Tab box. The switcher controller takes or releases its keys when the setting changes.
CardContent pivoSwitcherOptionsContent(const PivoSwitcherOptionsInputs& inputs);

} // namespace deze::settings

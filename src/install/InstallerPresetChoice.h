#pragma once

#include <QString>

#include <optional>

namespace deze::install {

// What the installer's preset choice hands on to the start-up: the preset the user settled on and
// whether the Sleek Classy demo preset is applied after the installation. Main thread.
struct InstallerPresetChoice {
    std::optional<QString> chosenPreset;
    bool demoPresetWanted = true; // ticked the first time the page opens
};

} // namespace deze::install

#pragma once

#include <functional>

class QWidget;

namespace deze {
class AppModel;
}

namespace deze::settings {

struct SettingsTabState;

// What the expert card's CPU, speed, scan, refresh and workspace rows use. The rows go into
// the expert stack's slots through the row builders beside this file.
struct ExpertRowsInputs {
    AppModel& model;
    SettingsTabState& state;
    // Whether there is a Dock to restart at start-up: without one that box shows disabled and
    // keeps its stored value.
    bool hasDock = false;
    // The taskbar CPU conservation control with the model; none: the row shows disabled.
    std::function<QWidget*(QWidget* parent)> cpuConservationSetting;
};

} // namespace deze::settings

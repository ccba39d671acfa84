#pragma once

#include <memory>

namespace deze::platform {
struct Platform;
}

namespace deze::taskbar {

class BatteryStatusMonitor;

// The desktop's settings panes the status controls open on a right-click.
enum class SettingsPane { Battery, Displays, Sound };

// What the status controls of every taskbar share: the readings of the machine's devices, made
// once for the program.
class StatusServices {
public:
    explicit StatusServices(platform::Platform& platform);
    ~StatusServices();
    StatusServices(const StatusServices&) = delete;
    StatusServices& operator=(const StatusServices&) = delete;

    BatteryStatusMonitor& battery() { return *battery_; }

    // Opens the first installed settings application of the pane; false when none is installed.
    bool openSettingsPane(SettingsPane pane);

private:
    platform::Platform& platform_;
    std::unique_ptr<BatteryStatusMonitor> battery_;
};

} // namespace deze::taskbar

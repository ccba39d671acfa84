#pragma once

#include <QStringList>

#include <functional>

#include <memory>

namespace deze {
class AppModel;
}
namespace deze::platform {
struct Platform;
}

namespace deze::taskbar {

class BatteryStatusMonitor;
class CpuMeter;
class MediaLevel;

// The desktop's settings panes the status controls open on a right-click.
enum class SettingsPane { Battery, Displays, Sound };
// The applications the clock's two lines open.
enum class ClockApplication { Clock, Calendar };

// What the status controls of every taskbar share: the readings of the machine's devices, made
// once for the program.
class StatusServices {
public:
    // `openSystemMonitor` opens the user's system monitor (the CPU indicator's click).
    StatusServices(
        const AppModel& model, platform::Platform& platform, std::function<void()> openSystemMonitor);
    ~StatusServices();
    StatusServices(const StatusServices&) = delete;
    StatusServices& operator=(const StatusServices&) = delete;

    BatteryStatusMonitor& battery() { return *battery_; }
    CpuMeter& cpu() { return *cpu_; }
    MediaLevel& brightness() { return *brightness_; }
    MediaLevel& volume() { return *volume_; }

    // Opens the first installed settings application of the pane; false when none is installed.
    bool openSettingsPane(SettingsPane pane);
    bool hasSettingsPane(SettingsPane pane) const;
    // Opens the first installed clock or calendar application; false when none is installed.
    bool openClockApplication(ClockApplication application);
    void openSystemMonitor() { openSystemMonitor_(); }

private:
    bool openFirstInstalled(const QStringList& desktopIds);

    platform::Platform& platform_;
    std::function<void()> openSystemMonitor_;
    std::unique_ptr<BatteryStatusMonitor> battery_;
    std::unique_ptr<CpuMeter> cpu_;
    std::unique_ptr<MediaLevel> brightness_;
    std::unique_ptr<MediaLevel> volume_;
};

} // namespace deze::taskbar

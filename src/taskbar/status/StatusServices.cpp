/*
 * Builds the device readings that the status controls share and starts the desktop applications
 * that belong to them. Each settings pane or clock line maps to a list of desktop-file ids in
 * order of preference, and openFirstInstalled walks that list through the platform's workspace.
 * The readings live as long as this object, and the accessors hand out references to them.
 */
#include "taskbar/status/StatusServices.h"

#include "platform/Platform.h"
#include "platform/Workspace.h"
#include "taskbar/status/BatteryStatusMonitor.h"
#include "taskbar/status/CpuMeter.h"
#include "taskbar/status/DisplayBrightness.h"
#include "taskbar/status/OutputVolume.h"

#include <algorithm>

namespace deze::taskbar {

// The platform is kept by reference and its parts are passed on to the monitors, so it has to
// outlive this object; the model is passed to the CPU meter alone.
StatusServices::StatusServices(
    const AppModel& model, platform::Platform& platform, std::function<void()> openSystemMonitor)
    : platform_(platform),
      openSystemMonitor_(std::move(openSystemMonitor)),
      battery_(std::make_unique<BatteryStatusMonitor>(platform.power)),
      cpu_(std::make_unique<CpuMeter>(model, platform.cpuStatistics)),
      brightness_(std::make_unique<DisplayBrightness>(platform.brightness)),
      volume_(std::make_unique<OutputVolume>(platform.audio))
{ }

// Defined here, where the battery and CPU types are complete, because unique_ptr cannot delete the
// types the header only forward-declares.
StatusServices::~StatusServices() = default;

namespace {
// The desktop-file ids of each pane, the desktops' own panes first, then general settings.
QStringList paneApplications(SettingsPane pane)
{
    using namespace Qt::StringLiterals;
    // The order decides which program opens: with both pavucontrol and gnome-control-center
    // present, Sound opens pavucontrol. The general settings ids come last so that they serve only
    // as a fallback.
    switch (pane) {
    case SettingsPane::Battery:
        return { u"gnome-power-panel"_s, u"xfce4-power-manager-settings"_s, u"kcm_powerdevilprofilesconfig"_s,
            u"mate-power-preferences"_s, u"org.gnome.Settings"_s, u"gnome-control-center"_s };
    case SettingsPane::Displays:
        return { u"gnome-display-panel"_s, u"xfce-display-settings"_s, u"kcm_kscreen"_s, u"arandr"_s,
            u"lxrandr"_s, u"org.gnome.Settings"_s, u"gnome-control-center"_s };
    case SettingsPane::Sound:
        return { u"gnome-sound-panel"_s, u"pavucontrol"_s, u"org.pulseaudio.pavucontrol"_s,
            u"kcm_pulseaudio"_s, u"xfce4-pulseaudio-plugin"_s, u"org.gnome.Settings"_s,
            u"gnome-control-center"_s };
    }
    return {};
}

// The desktops' clock and calendar applications.
QStringList clockApplications(ClockApplication application)
{
    using namespace Qt::StringLiterals;
    switch (application) {
    case ClockApplication::Clock:
        return { u"org.gnome.clocks"_s, u"org.kde.kclock"_s, u"kclock"_s };
    case ClockApplication::Calendar:
        return { u"org.gnome.Calendar"_s, u"org.kde.merkuro.calendar"_s, u"org.kde.korganizer"_s,
            u"org.xfce.orage"_s };
    }
    return {};
}
} // namespace

bool StatusServices::hasSettingsPane(SettingsPane pane) const
{
    auto& workspace = platform_.workspace;
    // Uses the same id list and the same lookup as openSettingsPane, so the two agree on whether a
    // pane can be opened, but launches nothing.
    return std::ranges::any_of(paneApplications(pane),
        [&](const QString& id) { return workspace.urlForApplication(id).has_value(); });
}

bool StatusServices::openSettingsPane(SettingsPane pane)
{
    return openFirstInstalled(paneApplications(pane));
}

bool StatusServices::openClockApplication(ClockApplication application)
{
    return openFirstInstalled(clockApplications(application));
}

bool StatusServices::openFirstInstalled(const QStringList& desktopIds)
{
    auto& workspace = platform_.workspace;
    for (const auto& id : desktopIds)
        if (workspace.urlForApplication(id)) {
            // The first id found ends the search, so at most one application is started; true
            // means that its launch was requested.
            workspace.launchApplication(id, {});
            return true;
        }
    return false;
}

} // namespace deze::taskbar

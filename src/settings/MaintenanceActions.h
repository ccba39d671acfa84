#pragma once

#include "settings/SettingsMaintenanceCleaner.h"

class QObject;

namespace deze {
class AppModel;
}
namespace deze::platform {
class Scheduler;
class Workspace;
} // namespace deze::platform
namespace deze::shell {
class Alerts;
}

namespace deze::settings {

// What the maintenance card's two clean-ups use.
struct MaintenanceCleanups {
    AppModel& model;
    shell::Alerts& alerts;
    platform::Workspace& workspace;
    platform::Scheduler& scheduler;
    SettingsMaintenanceCleaner::Locations where;
    // Outlives the Settings window: a started clean-up runs to its report.
    QObject* context = nullptr;
};

// "Clear MacOS Temporary Files": asks, then cleans on a background pool and reports.
void confirmClearTemporaryFiles(const MaintenanceCleanups& cleanups);
// "Clear Safari web Cache/History": asks, asks Safari to quit, waits 0.45 s whatever Safari does,
// then cleans on a background pool and reports.
void confirmClearSafariCache(const MaintenanceCleanups& cleanups);

} // namespace deze::settings

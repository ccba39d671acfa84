#pragma once

#include <QObject>
#include <QString>

namespace deze {
class AppModel;
}

namespace deze::platform {
class Paths;
class SystemInfo;
} // namespace deze::platform

namespace deze::shell {
class Alerts;
}

namespace deze::settings {

// The two maintenance clean-ups: the user's temporary and cache items with the system's update
// and installer leftovers, and the Safari caches and history. They only delete and count; a
// removed folder counts once, an entry that cannot be removed is left alone and counted as a
// failure.
namespace SettingsMaintenanceCleaner {

struct Result {
    int removedItems = 0;
    int failures = 0;
    friend bool operator==(const Result&, const Result&) = default;
};

// Where the clean-ups look, resolved against `root` (the file system's) and `home`.
struct Locations {
    QString root = QStringLiteral("/");
    QString home;
    // The user's temporary folder: emptied only when it is this user's private folder (owned,
    // mode 0700, not a link). A shared one holds other programs' live sockets and locks.
    QString temporary;
    // The user's caches folder ($XDG_CACHE_HOME); empty for none.
    QString caches;
    unsigned userId = 0;

    static Locations forUser(const platform::Paths& paths, const platform::SystemInfo& system);
};

// Synchronous and possibly long: for a background thread. Touches only the file system.
Result cleanTemporaryFiles(const Locations& where);
Result cleanSafariCacheAndHistory(const Locations& where);

// Whether `path` is a folder of this user's alone: a real folder, owned, mode 0700.
bool isPrivateFolder(const QString& path, unsigned userId);

} // namespace SettingsMaintenanceCleaner

// "Removed N …" and, with failures, the count of what stayed; informational without failures,
// a warning with them. `macOSUpdates`: the count includes macOS's update data (MacOSServices).
void showTemporaryCleanupResult(
    const SettingsMaintenanceCleaner::Result& result, shell::Alerts& alerts, bool macOSUpdates = true);
void showSafariCleanupResult(const SettingsMaintenanceCleaner::Result& result, shell::Alerts& alerts);

// Runs the clean-up on a background pool of the work priority in effect and shows its report
// back on the main thread (dropped when `context` is gone by then).
void runTemporaryCleanup(AppModel& model, shell::Alerts& alerts, SettingsMaintenanceCleaner::Locations where,
    QObject* context);
void runSafariCleanup(AppModel& model, shell::Alerts& alerts, SettingsMaintenanceCleaner::Locations where,
    QObject* context);

} // namespace deze::settings

#pragma once

#include "settings/LaunchListTab.h"

#include <QList>
#include <QString>

#include <optional>

namespace deze {
class AppModel;
struct QuicklyLaunchItem;
} // namespace deze
namespace deze::shell {
class Alerts;
struct Alert;
} // namespace deze::shell
namespace deze::launchers {
class Launchers;
}

namespace deze::settings {

class LaunchEntries;
struct LaunchEntry;

// What the Add and Save/Load menus of the combined list do besides showing their entries: the
// system's applications ticked into either list, a web link put where the menu says, and the
// two lists' defaults. Main thread only.
class LaunchListActions final {
public:
    LaunchListActions(
        AppModel& model, launchers::Launchers& launchers, LaunchEntries& entries, shell::Alerts& alerts)
        : model_(model), launchers_(launchers), entries_(entries), alerts_(alerts)
    { }

    // The applications "macOS Apps" offers: those the system installed.
    const QList<QuicklyLaunchItem>& systemApplications();
    // The application or file at `path` has an entry that is in every place the targets name.
    bool isApplicationListed(const std::optional<QString>& path, LaunchAddTargets targets);
    void setApplicationListed(const std::optional<QString>& path, bool on, LaunchAddTargets targets,
        const std::optional<QString>& favoritesParent);
    // "URL / Webpage…": the link the dialog makes, kept out of the row unless the targets hold
    // it, and a favorite at the top level when they hold the favorites.
    void addWebLauncherWithTargets(LaunchAddTargets targets);
    // "Custom Launcher…": the launcher window, its next saved launcher put where the targets say.
    void showCustomLauncherWindow(LaunchAddTargets targets);

    // After asking: the row as first installed; the ten default favorites.
    void restoreQuicklyLaunchDefaults();
    void restoreFavoritesDefaults();
    static shell::Alert quicklyLaunchDefaultsAlert();
    static shell::Alert favoritesDefaultsAlert();

private:
    std::optional<LaunchEntry> entryAt(const QString& path);

    AppModel& model_;
    launchers::Launchers& launchers_;
    LaunchEntries& entries_;
    shell::Alerts& alerts_;
};

} // namespace deze::settings

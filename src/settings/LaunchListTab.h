#pragma once

#include "launchers/LaunchAddTargets.h"

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace deze::settings {

// The ten tabs of the Settings window, in the order the tab row shows them. A tab's title is also
// its tooltip, its accessible name and its identity.
enum class LaunchListTab {
    all,
    quicklyLaunch,
    favorites,
    customCommands,
    settings,
    tweaks,
    homebrew,
    packager,
    help,
    appIcons,
};

inline constexpr std::array allLaunchListTabs { LaunchListTab::all, LaunchListTab::quicklyLaunch,
    LaunchListTab::favorites, LaunchListTab::customCommands, LaunchListTab::settings, LaunchListTab::tweaks,
    LaunchListTab::homebrew, LaunchListTab::packager, LaunchListTab::help, LaunchListTab::appIcons };

QString launchListTabTitle(LaunchListTab tab);
// Only a title exactly as written (case and all) names a tab.
std::optional<LaunchListTab> launchListTabFromTitle(QStringView title);

using launchers::LaunchAddTargets;

} // namespace deze::settings

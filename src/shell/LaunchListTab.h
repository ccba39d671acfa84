#pragma once

#include <array>

namespace deze::shell {

// The ten tabs of the Settings window, in the order the tab row shows them. Here because the
// program's requests open the window at one of them.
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

} // namespace deze::shell

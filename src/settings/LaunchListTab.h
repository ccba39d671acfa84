#pragma once

#include "launchers/LaunchAddTargets.h"
#include "shell/LaunchListTab.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace deze::settings {

// The tabs are the program's requests' (shell); the window's own code names them as its own.
using shell::allLaunchListTabs;
using shell::LaunchListTab;

// A tab's title is also its tooltip, its accessible name and its identity.
QString launchListTabTitle(LaunchListTab tab);
// Only a title exactly as written (case and all) names a tab.
std::optional<LaunchListTab> launchListTabFromTitle(QStringView title);

using launchers::LaunchAddTargets;

} // namespace deze::settings

/*
 * Maps tabs to their titles and back. The way back searches through launchListTabTitle, so a title
 * is written in one place only.
 */
#include "settings/LaunchListTab.h"

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {

QString launchListTabTitle(LaunchListTab tab)
{
    switch (tab) {
    case LaunchListTab::all:
        return u"QLF Combined"_s;
    case LaunchListTab::quicklyLaunch:
        return u"Quickly Launch"_s;
    case LaunchListTab::favorites:
        return u"Favorites"_s;
    case LaunchListTab::customCommands:
        return u"Commands"_s;
    case LaunchListTab::settings:
        return u"Deze Settings"_s;
    case LaunchListTab::tweaks:
        return u"macOS Tweaks"_s;
    case LaunchListTab::homebrew:
        return u"Homebrew"_s;
    case LaunchListTab::packager:
        return u".QPAK Packager"_s;
    case LaunchListTab::help:
        return u"Help & About"_s;
    case LaunchListTab::appIcons:
        return u"Icons & Colors"_s;
    }
    // Reached only by a value outside the cases above, which gets an empty title.
    return {};
}

std::optional<LaunchListTab> launchListTabFromTitle(QStringView title)
{
    for (const auto tab : allLaunchListTabs) {
        // The match is exact and case-sensitive: "Commands" finds customCommands, "commands"
        // nothing. The first match wins, so titles must stay distinct.
        if (launchListTabTitle(tab) == title)
            return tab;
    }
    return std::nullopt;
}

} // namespace deze::settings

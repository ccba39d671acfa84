#include "app/views/SettingsWindowContent.h"

#include "platform/Platform.h"
#include "settings/LaunchListWindowController.h"
#include "settings/views/LaunchListView.h"
#include "settings/views/SettingsTabView.h"
#include "settings/views/TabChrome.h"
#include "settings/views/help/HelpTab.h"
#include "settings/views/launchlist/LaunchAllItemsView.h"
#include "tools/homebrew/views/DezeHomebrewView.h"

namespace deze::app {

using settings::LaunchListTab;

SettingsWindowContent::SettingsWindowContent(Services services) : services_(services)
{ }

QWidget* SettingsWindowContent::build(
    AppModel& model, const panels::SettingsContentActions& actions, QWidget* parent)
{
    model_ = &model;
    actions_ = actions;
    return new settings::LaunchListView(model, services_.launchList.state(), *this, parent);
}

void SettingsWindowContent::selectSettingsTab()
{
    services_.launchList.state().selectTab(LaunchListTab::settings);
}

void SettingsWindowContent::selectApplicationColorsTab()
{
    services_.launchList.state().selectTab(LaunchListTab::appIcons);
}

bool SettingsWindowContent::hasPage(LaunchListTab tab) const
{
    switch (tab) {
    case LaunchListTab::settings:
    case LaunchListTab::all:
    case LaunchListTab::help:
    case LaunchListTab::homebrew:
        return true;
    // Their pages are not in this build.
    case LaunchListTab::quicklyLaunch:
    case LaunchListTab::favorites:
    case LaunchListTab::customCommands:
    case LaunchListTab::tweaks:
    case LaunchListTab::packager:
    case LaunchListTab::appIcons:
        break;
    }
    return false;
}

QWidget* SettingsWindowContent::makePage(LaunchListTab tab, QWidget* parent)
{
    switch (tab) {
    case LaunchListTab::all:
        return new settings::LaunchAllItemsView({ .model = *model_,
                                                    .controller = services_.launchList,
                                                    .entries = services_.entries,
                                                    .actions = services_.actions,
                                                    .requests = services_.requests,
                                                    .draggedFiles = services_.platform.draggedFiles,
                                                    .transfer = &services_.transfer },
            parent);
    case LaunchListTab::settings:
        return new settings::SettingsTabView({ .header = { .model = *model_,
                                                   .faces = services_.startButtonFaces,
                                                   .launchList = services_.launchList,
                                                   .links = services_.contactLinks,
                                                   .versionText = services_.versionText,
                                                   .done = actions_.done,
                                                   .iconsPageAvailable = hasPage(LaunchListTab::appIcons),
                                                   // The update check is not in this build.
                                                   .checkForUpdates = {} },
                                                 .permissions = services_.permissions,
                                                 .requests = services_.requests },
            parent);
    case LaunchListTab::help:
        return new settings::HelpTab(
            services_.launchList.state(), services_.requests, services_.platform.scheduler, parent);
    case LaunchListTab::homebrew:
        return new tools::DezeHomebrewView(
            { .homebrew = services_.homebrew,
                .brewCommands = services_.brewCommands,
                .requests = services_.requests,
                .header = [](QWidget* title, QWidget* band,
                              QWidget* within) { return new settings::TabHeader(title, band, within); } },
            parent);
    default:
        return nullptr;
    }
}

} // namespace deze::app

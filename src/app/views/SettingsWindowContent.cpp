#include "app/views/SettingsWindowContent.h"

#include "model/AppModel.h"
#include "platform/Platform.h"
#include "settings/LaunchListWindowController.h"
#include "settings/views/LaunchListView.h"
#include "settings/views/SettingsTabView.h"
#include "settings/views/TabChrome.h"
#include "startmenu/commands/CustomCommands.h"
#include "startmenu/commands/views/CustomCommandsManager.h"
#include "settings/views/help/HelpTab.h"
#include "settings/views/launchlist/LaunchAllItemsView.h"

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
    case LaunchListTab::customCommands:
    case LaunchListTab::help:
        return true;
    // Their pages are not in this build.
    case LaunchListTab::quicklyLaunch:
    case LaunchListTab::favorites:
    case LaunchListTab::tweaks:
    case LaunchListTab::homebrew:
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
    case LaunchListTab::customCommands: {
        auto& commands = services_.commands;
        auto& state = services_.launchList.state();
        return startmenu::makeCustomCommandsManager(
            { .store = commands.store(),
                .flows = commands.flows(),
                .transfer = commands.transfer(),
                .administrator = commands.administrator(),
                .defaults = model_->defaultsDomain(),
                .scheduler = services_.platform.scheduler,
                .alerts = services_.alerts,
                .requests = services_.requests,
                .bumpRevision = [&state] { state.raiseCommandsRevision(); },
                .close = actions_.done,
                .tabHeader = [](QWidget* title, QWidget* band) { return new settings::TabHeader(title, band); } },
            parent);
    }
    case LaunchListTab::help:
        return new settings::HelpTab(
            services_.launchList.state(), services_.requests, services_.platform.scheduler, parent);
    default:
        return nullptr;
    }
}

} // namespace deze::app

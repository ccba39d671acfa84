#pragma once

#include "panels/views/SettingsContent.h"
#include "settings/views/LaunchListPages.h"

#include <QString>

namespace deze::appearance {
class StartButtonFaces;
}
namespace deze::install {
class ContactLinks;
}
namespace deze::platform {
struct Platform;
}
namespace deze::tracking {
class Permissions;
}
namespace deze::tools {
class DezeBrewCommandStore;
class DezeHomebrew;
} // namespace deze::tools
namespace deze::shell {
class Requests;
}
namespace deze::settings {
class LaunchEntries;
class LaunchListActions;
class LaunchListTransfer;
class LaunchListWindowController;
} // namespace deze::settings

namespace deze::app {

// What the Settings window holds: the tab frame over the pages of the subsystems that are in this
// build. Main thread.
class SettingsWindowContent final : public panels::SettingsContent, public settings::LaunchListPages {
public:
    struct Services {
        platform::Platform& platform;
        shell::Requests& requests;
        settings::LaunchListWindowController& launchList;
        settings::LaunchEntries& entries;
        settings::LaunchListActions& actions;
        settings::LaunchListTransfer& transfer;
        appearance::StartButtonFaces& startButtonFaces;
        install::ContactLinks& contactLinks;
        tracking::Permissions& permissions;
        tools::DezeHomebrew& homebrew;
        tools::DezeBrewCommandStore& brewCommands;
        // The program's version as its windows show it.
        QString versionText;
    };
    explicit SettingsWindowContent(Services services);

    QWidget* build(AppModel& model, const panels::SettingsContentActions& actions, QWidget* parent) override;
    void selectSettingsTab() override;
    void selectApplicationColorsTab() override;
    // The package editor is not in this build: nothing is ever open.
    void closePackageEditor() override { }

    bool hasPage(settings::LaunchListTab tab) const override;
    QWidget* makePage(settings::LaunchListTab tab, QWidget* parent) override;

private:
    Services services_;
    // Of the window being built or shown.
    AppModel* model_ = nullptr;
    panels::SettingsContentActions actions_;
};

} // namespace deze::app

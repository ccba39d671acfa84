#pragma once

#include "appearance/page/ApplicationWindowColorsPage.h"
#include "install/presets/PresetPreviewPicture.h"
#include "settings/MagnificationPreview.h"
#include "settings/SettingRowActions.h"
#include "settings/SettingsTabState.h"
#include "settings/TaskbarLocationPresets.h"
#include "settings/TopMenuBarSettings.h"
#include "settings/views/ApplicationCard.h"
#include "settings/views/IconsColorsPage.h"
#include "settings/views/LaunchEditorsHost.h"
#include "settings/views/LaunchListPages.h"
#include "settings/views/SettingsTabPage.h"
#include "settings/views/SettingsTabView.h"
#include "settings/views/cards/MaintenanceCard.h"
#include "settings/views/cards/SettingsCardServices.h"
#include "shell/SettingsCard.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace deze {
class AppModel;
}
namespace deze::appearance {
class AppColorsHost;
class ColorsPageRows;
class DezeNotificationBadgeIconPicker;
class OwnApplicationIcon;
class StartButtonFaces;
class TabSystemColorPicker;
class TaskbarBackgroundImageManager;
} // namespace deze::appearance
namespace deze::install {
class ContactLinks;
class InstalledCopies;
class UninstallChecklist;
} // namespace deze::install
namespace deze::launchers {
class Launchers;
}
namespace deze::packages {
class DezePackageEditorController;
}
namespace deze::platform {
struct Platform;
}
namespace deze::settings {
class LaunchEntries;
class LaunchListActions;
class LaunchListTransfer;
class LaunchListWindowController;
class LaunchPrompts;
class PresetCatalogue;
struct MaintenanceCleanups;
} // namespace deze::settings
namespace deze::shell {
class Alerts;
class ContentModals;
class Requests;
} // namespace deze::shell
namespace deze::startmenu {
class CustomCommands;
}
namespace deze::taskbar {
class TaskCommands;
}
namespace deze::tools {
class DezeBrewCommandStore;
class DezeHomebrew;
} // namespace deze::tools
namespace deze::tracking {
class DockSettings;
class Tracking;
} // namespace deze::tracking
namespace deze::workspaces {
class Workspaces;
}

namespace deze::app {

class HeavyLoadProcess;
class RuntimeIssues;

// What the Settings window is made of, as the subsystems declare it: the cards of its Settings
// tab and the pages behind its tabs, one line each, filled here where every folder is visible;
// with what the cards share across the window's openings (the tab's state, the colour and switch
// actions, the top menu bar's settings, the location presets and the magnification preview).
// Main thread.
class SettingsWindowParts {
public:
    struct Services {
        AppModel& model;
        platform::Platform& platform;
        shell::Alerts& alerts;
        shell::ContentModals& modals;
        shell::Requests& requests;
        tracking::Tracking& tracking;
        workspaces::Workspaces& workspaces;
        launchers::Launchers& launchers;
        // Which tab the window shows, and the combined list of the Quickly Launch items and the
        // favorites.
        settings::LaunchListWindowController& launchList;
        settings::LaunchEntries& entries;
        settings::LaunchListActions& actions;
        settings::LaunchListTransfer& transfer;
        settings::LaunchPrompts& prompts;
        const settings::PresetCatalogue& presetCatalogue;
        tracking::DockSettings& dock;
        appearance::TabSystemColorPicker& colorPicker;
        appearance::AppColorsHost& colorsHost;
        appearance::StartButtonFaces& startButtonFaces;
        appearance::OwnApplicationIcon& ownIcon;
        HeavyLoadProcess& heavyLoad;
        RuntimeIssues& runtimeIssues;
        install::InstalledCopies& installedCopies;
        install::UninstallChecklist& uninstallChecklist;
        install::ContactLinks& contactLinks;
        taskbar::TaskCommands& taskCommands;
        // The custom commands the Commands tab manages.
        startmenu::CustomCommands& commands;
        tools::DezeHomebrew& homebrew;
        tools::DezeBrewCommandStore& brewCommands;
        // The package editor of the ".QPAK Packager" tab.
        packages::DezePackageEditorController& packageEditor;
        // The Icons & Colors page: what each page made works through, and its lists.
        appearance::ApplicationWindowColorsPage::Services colorsPage;
        const appearance::ColorsPageRows& colorsPageRows;
        appearance::DezeNotificationBadgeIconPicker& iconPicker;
        appearance::TaskbarBackgroundImageManager& backgroundImages;
        // The preset images of the confirmations' previews.
        install::presets::PresetTaskbarImages presetImages;
        // The program's version as its windows show it.
        QString versionText;
        // What the Settings tab's Application card works through, over the window's model.
        std::function<settings::ApplicationCardServices(AppModel& model)> applicationCard;
        // The sheets the cards open that other folders make.
        settings::SettingsTabSheets sheets;
        // The Application Presets window with its list flashing.
        std::function<void()> showPresetsChooser;
    };
    explicit SettingsWindowParts(Services services);
    SettingsWindowParts(const SettingsWindowParts&) = delete;
    SettingsWindowParts& operator=(const SettingsWindowParts&) = delete;

    const shell::SettingsCardList& cards() const { return cards_; }
    const settings::SettingsPageList& pages() const { return pages_; }
    // "Uninstall Application": the uninstaller in the applications folder, else the checklist.
    std::function<void()> uninstall();

private:
    // The Settings tab's cards, top to bottom (shell/SettingsCard.h says how to add one).
    shell::SettingsCardList settingsCards();
    // The pages behind the window's tabs (shell/SettingsPage.h says how to add one).
    settings::SettingsPageList settingsPages();
    settings::SettingsTabPage::Inputs settingsTab();
    settings::IconsColorsPage::Inputs iconsColors();
    settings::MaintenanceInputs maintenance();

    Services s_;
    std::optional<settings::SettingsTabState> tabState_;
    settings::SettingRowActions rowActions_;
    settings::TopMenuBarSettings topMenuBar_;
    settings::TaskbarLocationPresets locationPresets_;
    settings::MagnificationPreview magnificationPreview_;
    // What a started clean-up reports through: it outlives the Settings window.
    QObject cleanups_;
    // The maintenance buttons' owners.
    class MaintenanceOfTheWindow final : public settings::MaintenanceActions {
    public:
        explicit MaintenanceOfTheWindow(SettingsWindowParts& parts) : parts_(parts) { }
        void clearIconCache() override;
        void openCrashLog() override;
        void showData() override;
        void confirmPermissionReset() override;
        void confirmClearTemporaryFiles() override;
        void confirmClearSafariCache() override;
        void showUninstallChecklist() override;
        void confirmQuit() override;
        void requestManualRestart() override;

    private:
        settings::MaintenanceCleanups cleanups() const;
        SettingsWindowParts& parts_;
    };
    MaintenanceOfTheWindow maintenanceActions_ { *this };
    settings::SettingsCardServices cardServices_;
    settings::LaunchEditorsHost editorsHost_;
    shell::SettingsCardList cards_;
    settings::SettingsPageList pages_;
};

} // namespace deze::app

#pragma once

#include "app/ComponentTaskCommands.h"
#include "app/PackageFileImports.h"
#include "app/TrackingAppColorsHost.h"
#include "app/views/ComponentColorsPageHost.h"
#include "app/views/FolderPopupsBridge.h"
#include "app/views/InstallationStepsHost.h"
#include "app/views/SettingsWindowParts.h"
#include "appearance/AppColors.h"
#include "appearance/IconPacks.h"
#include "appearance/OwnApplicationIcon.h"
#include "appearance/OwnWindowTasks.h"
#include "appearance/PreparedImages.h"
#include "appearance/StartButtonFaces.h"
#include "appearance/StartMenuCustomImage.h"
#include "appearance/page/ColorsPageRows.h"
#include "appearance/views/CroppedImageChooser.h"
#include "appearance/views/NotificationBadgeIconPicker.h"
#include "appearance/views/TabSystemColorPicker.h"
#include "appearance/views/TaskbarBackgroundImageManager.h"
#include "install/ContactLinks.h"
#include "install/InstallToApplications.h"
#include "install/InstallationDecision.h"
#include "install/InstalledCopies.h"
#include "install/InstallerHandOver.h"
#include "install/InstallerPrompts.h"
#include "install/Removals.h"
#include "install/UninstallChecklist.h"
#include "install/views/InstallationOptionsWindow.h"
#include "install/views/RemoveOldVersionsDialog.h"
#include "install/PermissionOnboarding.h"
#include "install/updates/UpdateCheck.h"
#include "install/onboarding/DezePermissionController.h"
#include "install/onboarding/views/DezePermissionPanels.h"
#include "launchers/Launchers.h"
#include "launchers/views/CustomLauncherWindow.h"
#include "packages/BlueTaskbarPresetImages.h"
#include "packages/EmbeddedPresets.h"
#include "packages/IconPackImport.h"
#include "packages/PackageIconPackArchive.h"
#include "packages/PackageImport.h"
#include "packages/PackageImportCommands.h"
#include "packages/PresetPackages.h"
#include "packages/PresetSettings.h"
#include "packages/QPAKRegistration.h"
#include "packages/RestoreDefaults.h"
#include "packages/editor/EditorViewRules.h"
#include "packages/editor/views/DezePackageEditorController.h"
#include "packages/views/DezePackageDetailsPanel.h"
#include "packages/views/IconPackExportSheet.h"
#include "packages/views/PresetExport.h"
#include "panels/views/SettingsPanelController.h"
#include "panels/views/StartMenuPanelController.h"
#include "panels/views/TaskbarPanelController.h"
#include "settings/LaunchListWindowController.h"
#include "settings/launchlist/LaunchEntries.h"
#include "settings/launchlist/LaunchListActions.h"
#include "settings/launchlist/LaunchListTransfer.h"
#include "settings/launchlist/LaunchPrompts.h"
#include "settings/presets/ApplicationPresetApplier.h"
#include "settings/presets/PresetCatalogue.h"
#include "settings/presets/PresetPackageOperations.h"
#include "settings/presets/SettingsPresetPreviewCache.h"
#include "settings/presets/views/ApplicationPresetsChooser.h"
#include "settings/presets/views/PresetQuickPick.h"
#include "settings/views/SettingsWindowAssembly.h"
#include "settings/views/help/HelpOpening.h"
#include "settings/views/launchlist/QuicklyLaunchFolderMenu.h"
#include "shell/views/WidgetFileDialogs.h"
#include "startmenu/ApplicationCatalogue.h"
#include "startmenu/StartMenuRunningApplications.h"
#include "startmenu/scripts/LocalScripts.h"
#include "startmenu/views/StartMenuAssembly.h"
#include "switcher/PivoSwitcherController.h"
#include "taskbar/magnification/views/SwellEngineSwitch.h"
#include "taskbar/magnification/views/TaskbarSwellCoordinator.h"
#include "taskbar/status/DisplayAwakeSession.h"
#include "taskbar/status/StatusServices.h"
#include "taskbar/view/views/WindowTaskButtons.h"
#include "tools/homebrew/DezeBrewCommandStore.h"
#include "tools/homebrew/DezeHomebrew.h"
#include "tracking/Tracking.h"
#include "tracking/spaces/DockSettings.h"
#include "workspaces/Workspaces.h"
#include "workspaces/views/CloseResultsPanel.h"

#include <functional>

namespace deze::shell {
class Alerts;
class TaskbarDialogs;
class Requests;
} // namespace deze::shell

namespace deze::app {

class HeavyLoadProcess;
class RuntimeIssues;
class SingleInstance;
struct CommandLine;

// Every component and view of the running program, each built by its constructor from what it
// uses, bottom-up in the order of the members; they go in reverse. The few steps a teardown needs
// between two of them (the switcher stopped, the refresh torn down, …) stand as members of their
// own at their place. Built once the start-up may go on, by `Composition`. Main thread only.
struct CompositionParts {
    CompositionParts(AppModel& appModel, platform::Platform& platform, shell::Alerts& alerts,
        shell::TaskbarDialogs& dialogs, shell::ContentModals& modals, shell::Requests& requests,
        RuntimeIssues& runtimeIssues, const CommandLine& commandLine, SingleInstance& singleInstance,
        HeavyLoadProcess& heavyLoad);
    CompositionParts(const CompositionParts&) = delete;
    CompositionParts& operator=(const CompositionParts&) = delete;

    // Runs `step` when it goes: a teardown step at its place among the members.
    struct OnTeardown {
        std::function<void()> step;
        ~OnTeardown() { step(); }
    };

    AppModel& model;
    workspaces::CloseResultsPanel closeResults;
    // Whether the permission onboarding is in use and its window pending, across launches.
    install::PermissionOnboarding permissionOnboarding;
    // The "Enable Deze Features" window and its helper, which window tracking opens.
    install::DezePermissionPanels permissionPanels;
    install::DezePermissionController permissionController;
    tracking::Tracking tracking;
    // The program's own images: the custom Start Menu image, its icon, the Start button's faces
    // and its own windows' tasks.
    appearance::StartMenuCustomImage startMenuImage;
    appearance::OwnApplicationIcon programIcon;
    appearance::StartButtonFaces startButtonFaces;
    appearance::OwnWindowTasks ownWindowTasks;
    // The devices' readings and the processor meter that the refresh tick samples.
    taskbar::StatusServices status;
    // The user's display hold; ended at quit.
    taskbar::DisplayAwakeSession displayAwake;
    workspaces::Workspaces workspaces;
    // Where a Quickly Launch folder shows its items.
    settings::QuicklyLaunchFolderMenu folderMenu;
    launchers::Launchers launchers;
    // The user's local scripts, which Quickly Launch items and favorites run.
    startmenu::LocalScripts localScripts;
    appearance::PreparedImages preparedImages;
    // Stops the workspaces' timers, the delayed refresh and the observers, in that order, once
    // what works through the workspaces is gone.
    OnTeardown refreshTeardown;
    TrackingAppColorsHost colorsHost;
    appearance::AppColors appColors;
    // The icon packs export and install through the package archive.
    packages::PackageIconPackArchive iconPackArchive;
    appearance::IconPacks iconPacks;
    // Taskbar presets: the settings collected and applied, their packages and the presets folder.
    packages::PresetSettings presetSettings;
    packages::PresetPackages presetPackages;
    // What the taskbar's rows and buttons command.
    ComponentTaskCommands taskCommands;
    startmenu::StartMenuRunningApplications startMenuRunning;
    // The one magnifier of every bar's items, switched as the model says.
    TaskbarSwellCoordinator swell;
    SwellEngineSwitch swellSwitch;
    // The one panel behind every "Color Picker…" entry, of the bar's menus and of the switcher.
    appearance::TabSystemColorPicker colorPicker;
    taskbar::WindowTaskButtons taskButtons;
    // An open workspace list acts through the task commands.
    OnTeardown workspacePopupClose;
    // Which tab the Settings window shows; every opener of the window goes through it.
    settings::LaunchListWindowController launchList;
    settings::HelpOpening help;
    shell::WidgetFileDialogs fileDialogs;
    // The "Add/Remove Custom Launcher" window that Quickly Launch, the Add menus and the Settings
    // window open.
    launchers::CustomLauncherWindow customLauncherWindow;
    // The Homebrew tab's own commands and its manager, one each for the program.
    tools::DezeBrewCommandStore brewCommands;
    tools::DezeHomebrew homebrew;
    // The "Export Taskbar Preset" dialog, for the presets page and the "Application Presets" window.
    packages::PresetExport presetExport;
    // The import of packages and presets: the details panel, the icon pack and package imports,
    // and the commands every entry point calls.
    packages::WidgetPackageDetailsPresenter packageDetailsPresenter;
    // The blue presets' taskbar images, for every synthetic preset preview.
    packages::BlueTaskbarPresetImages blueTaskbarImages;
    packages::IconPackImport iconPackImport;
    packages::PackageImport packageImport;
    packages::PackageImportCommands packageImportCommands;
    // The built-in application presets: the package presets, their catalogue, applying them, the
    // saved packages' operations, the chooser and the quick pick.
    packages::EmbeddedPresets embeddedPresets;
    settings::PresetCatalogue presetCatalogue;
    settings::ApplicationPresetApplier applicationPresets;
    settings::PresetPackageOperations presetPackageOperations;
    settings::ApplicationPresetsChooser presetsChooser;
    settings::PresetQuickPick presetQuickPick;
    // The Quickly Launch items and favorites as one list, and the moves between the two that the
    // taskbar's row and the Start Menu ask for.
    settings::LaunchPrompts launchPrompts;
    settings::LaunchEntries launchEntries;
    settings::LaunchListActions launchListActions;
    settings::LaunchListTransfer launchListTransfer;
    // The program's web pages and its maker's address, from the Settings tab's header.
    install::ContactLinks contactLinks;
    // The check for a newer build, from the start button and the Settings tab's header.
    install::updates::UpdateCheck updateCheck;
    // The installer: the installed-copy records, the clean-ups, the uninstall checklist and the
    // prompts, the installation window and what it leaves for the start-up, the install into
    // the applications folder and the decision at every start.
    install::InstalledCopies installedCopies;
    install::Removals removals;
    tracking::DockSettings dockSettings;
    install::WidgetOldVersionsRemoval oldVersionsRemoval;
    install::UninstallChecklist uninstallChecklist;
    install::InstallerPrompts installerPrompts;
    install::InstallerHandOver installerHandOver;
    install::presets::PresetTaskbarImages installerPresetImages;
    install::InstallationOptions installationOptions;
    InstallationStepsHost installationSteps;
    install::InstallToApplications installToApplications;
    install::InstallationDecision installationDecision;
    // The custom commands: the Custom button's, and the Commands tab's editors and transfer.
    startmenu::CustomCommands customCommands;
    // The installed applications, read off the main thread: Find Anything and the Icons & Colors
    // page share the index.
    startmenu::ApplicationCatalogue applicationCatalogue;
    // The Icons & Colors page: its export sheet, what it reads of the subsystems above the
    // appearance, and its lists.
    packages::IconPackExportSheet iconPackExportSheet;
    ComponentColorsPageHost colorsPageHost;
    appearance::ColorsPageRows colorsPageRows;
    // The Settings tab's Application card: the package association, Restore Defaults, and the
    // thumbnail of the current look.
    packages::QPAKRegistration qpakRegistration;
    packages::RestoreDefaults restoreDefaults;
    settings::SettingsPresetPreviewCache currentLookPreview;
    // The icon picker every "Change Icon" of the program shares, and the background chooser.
    appearance::CroppedImageChooser iconImages;
    appearance::TaskbarBackgroundImageManager backgroundImages;
    appearance::DezeNotificationBadgeIconPicker iconPicker;
    // The package editor of the ".QPAK Packager" tab: what the program shows now for the theme
    // slots, and the one owner of the editor's document.
    packages::ProgramThemeImages editorThemeImages;
    packages::DezePackageEditorController packageEditor;
    // The Settings window: its cards and pages, the tab frame over them, and the panel that
    // shows it.
    SettingsWindowParts settingsParts;
    settings::SettingsWindowAssembly settingsContent;
    panels::SettingsPanelController settingsPanel;
    startmenu::StartMenuAssembly startMenuContent;
    panels::StartMenuPanelController startMenu;
    // The popup a Quickly Launch folder of the taskbar opens as.
    startmenu::QuicklyLaunchFolderPopupHost folderPopupHost;
    FolderPopupsBridge folderPopups;
    switcher::PivoSwitcherController switcher;
    // Before the tracking and workspaces it acts through.
    OnTeardown switcherStop;
    panels::TaskbarPanelController taskbar;
    // Package files opened with the program or handed over by a second one; the Settings window
    // opens again after them.
    PackageFileImports packageFiles;

    // Once the model's observers run, the refresh cycle hears of a hidden taskbar; before, only
    // the model's flag changes.
    bool modelObserversStarted = false;

private:
    // What the taskbar's panels ask of the Start Menu, the task buttons and the magnifier.
    panels::TaskbarPanelController::Actions taskbarActions(platform::Platform& platform);
    // What the Settings tab works through.
    settings::ApplicationCardServices applicationCardServices(AppModel& model, platform::Platform& platform,
        shell::Alerts& alerts, shell::Requests& requests);
    // The Settings tab's sheets that other folders make.
    settings::SettingsTabSheets settingsTabSheets();
};

} // namespace deze::app

#pragma once

#include "app/ComponentTaskCommands.h"
#include "app/views/ComponentColorsPageHost.h"
#include "app/views/CompositionInputs.h"
#include "appearance/page/ColorsPageRows.h"
#include "appearance/views/CroppedImageChooser.h"
#include "appearance/views/NotificationBadgeIconPicker.h"
#include "appearance/views/TabSystemColorPicker.h"
#include "appearance/views/TaskbarBackgroundImageManager.h"
#include "launchers/views/CustomLauncherWindow.h"
#include "settings/LaunchListWindowController.h"
#include "settings/launchlist/LaunchEntries.h"
#include "settings/launchlist/LaunchListActions.h"
#include "settings/launchlist/LaunchListTransfer.h"
#include "settings/launchlist/LaunchPrompts.h"
#include "settings/presets/ApplicationPresetApplier.h"
#include "settings/presets/PresetCatalogue.h"
#include "settings/presets/PresetPackageOperations.h"
#include "settings/presets/views/ApplicationPresetsChooser.h"
#include "settings/presets/views/PresetQuickPick.h"
#include "settings/views/help/HelpOpening.h"
#include "startmenu/ApplicationCatalogue.h"
#include "startmenu/StartMenuRunningApplications.h"
#include "startmenu/commands/CustomCommands.h"
#include "startmenu/views/StartMenuAssembly.h"
#include "taskbar/magnification/views/SwellEngineSwitch.h"
#include "taskbar/magnification/views/TaskbarSwellCoordinator.h"
#include "taskbar/view/views/WindowTaskButtons.h"

namespace deze::app {

struct CoreLayer;
struct DesktopLayer;
struct PackagesLayer;

// The views' own parts: what the taskbar's rows and buttons command and show, the one magnifier,
// the colour picker, and what the Settings window's pages work through (the tab state, the
// presets, the Quickly Launch and favorites lists, the custom commands, the Icons & Colors page,
// the image pickers). Members are built in their order and go in reverse.
struct ViewsLayer {
    ViewsLayer(
        const CompositionInputs& in, CoreLayer& core, DesktopLayer& desktop, PackagesLayer& packageParts);
    ViewsLayer(const ViewsLayer&) = delete;
    ViewsLayer& operator=(const ViewsLayer&) = delete;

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
    // Which tab the Settings window shows, and the help it opens at.
    settings::LaunchListWindowController launchList;
    settings::HelpOpening help;
    // The "Add/Remove Custom Launcher" window that Quickly Launch, the Add menus and the Settings
    // window open.
    launchers::CustomLauncherWindow customLauncherWindow;
    // The built-in application presets: their catalogue, applying them, the saved packages'
    // operations, the chooser and the quick pick.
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
    // The custom commands: the Custom button's, and the Commands tab's editors and transfer.
    startmenu::CustomCommands customCommands;
    // The installed applications, read off the main thread: Find Anything and the Icons & Colors
    // page share the index.
    startmenu::ApplicationCatalogue applicationCatalogue;
    // The Icons & Colors page: what it reads of the subsystems above the appearance, and its lists.
    ComponentColorsPageHost colorsPageHost;
    appearance::ColorsPageRows colorsPageRows;
    // The icon picker every "Change Icon" of the program shares, and the background chooser.
    appearance::CroppedImageChooser iconImages;
    appearance::TaskbarBackgroundImageManager backgroundImages;
    appearance::DezeNotificationBadgeIconPicker iconPicker;
    // The Start Menu's content, whose application buttons the Settings tab's sheet sets too.
    startmenu::StartMenuAssembly startMenuContent;
};

} // namespace deze::app

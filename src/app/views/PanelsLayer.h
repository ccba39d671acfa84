#pragma once

#include "app/ControlEscapeKeys.h"
#include "app/PackageFileImports.h"
#include "app/views/CompositionInputs.h"
#include "app/views/FolderPopupsBridge.h"
#include "app/views/ProgramTaskbarPeers.h"
#include "panels/views/StartMenuPanelController.h"
#include "panels/views/TaskbarPanelController.h"
#include "switcher/PivoSwitcherController.h"

namespace deze::app {

struct CoreLayer;
struct DesktopLayer;
struct PackagesLayer;
struct SettingsWindowLayer;
struct ViewsLayer;

// The last layer: the panels that show the views, the Start Menu's, the switcher's and the
// taskbar's, and the package files handed to the program. Members are built in their order and go
// in reverse. Control+Escape acts on its panels.
struct PanelsLayer final : ControlEscapeKeys::Panels {
    PanelsLayer(const CompositionInputs& in, CoreLayer& core, DesktopLayer& desktop,
        PackagesLayer& packageParts, ViewsLayer& views, SettingsWindowLayer& settingsWindow);
    PanelsLayer(const PanelsLayer&) = delete;
    PanelsLayer& operator=(const PanelsLayer&) = delete;

    void revealTaskbar() override;
    bool dismissVisibleSwitcher() override;

    panels::StartMenuPanelController startMenu;
    // The popup a Quickly Launch folder of the taskbar opens as.
    startmenu::QuicklyLaunchFolderPopupHost folderPopupHost;
    FolderPopupsBridge folderPopups;
    switcher::PivoSwitcherController switcher;
    // Before the tracking and workspaces it acts through.
    OnTeardown switcherStop;
    ProgramTaskbarPeers taskbarPeers;
    panels::TaskbarPanelController taskbar;
    // Package files opened with the program or handed over by a second one; the Settings window
    // opens again after them.
    PackageFileImports packageFiles;
};

} // namespace deze::app

#pragma once

#include "app/TrackingAppColorsHost.h"
#include "app/views/CompositionInputs.h"
#include "appearance/AppColors.h"
#include "appearance/PreparedImages.h"
#include "launchers/Launchers.h"
#include "settings/views/launchlist/QuicklyLaunchFolderMenu.h"
#include "startmenu/scripts/LocalScripts.h"
#include "taskbar/status/DisplayAwakeSession.h"
#include "taskbar/status/StatusServices.h"
#include "workspaces/Workspaces.h"

namespace deze::app {

struct CoreLayer;

// The second layer: the workspaces over window tracking, the launchers over both, and what of
// the appearance needs them (the prepared images, the application colours). Members are built in
// their order and go in reverse.
struct DesktopLayer {
    DesktopLayer(const CompositionInputs& in, CoreLayer& core);
    DesktopLayer(const DesktopLayer&) = delete;
    DesktopLayer& operator=(const DesktopLayer&) = delete;

    // The devices' readings and the processor meter that the refresh tick samples.
    taskbar::StatusServices status;
    // The user's display hold; ended at quit.
    taskbar::DisplayAwakeSession displayAwake;
    workspaces::Workspaces workspaces;
    // Where a Quickly Launch folder shows its items.
    settings::QuicklyLaunchFolderMenu folderMenu;
    // The user's local scripts, which Quickly Launch items and favorites run.
    startmenu::LocalScripts localScripts;
    launchers::Launchers launchers;
    appearance::PreparedImages preparedImages;
    // Stops the workspaces' timers, the delayed refresh and the observers, in that order, once
    // what works through the workspaces is gone.
    OnTeardown refreshTeardown;
    TrackingAppColorsHost colorsHost;
    appearance::AppColors appColors;
};

} // namespace deze::app

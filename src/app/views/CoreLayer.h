#pragma once

#include "appearance/OwnApplicationIcon.h"
#include "appearance/OwnWindowTasks.h"
#include "appearance/StartButtonFaces.h"
#include "appearance/StartMenuCustomImage.h"
#include "install/PermissionOnboarding.h"
#include "install/onboarding/DezePermissionController.h"
#include "install/onboarding/DezePermissionEnvironment.h"
#include "install/onboarding/views/DezePermissionPanels.h"
#include "tracking/Tracking.h"
#include "workspaces/views/CloseResultsPanel.h"

namespace deze::app {

struct CompositionInputs;

// The first layer: window tracking, with the permission window it opens, and the program's own
// images that the views above draw (the custom Start Menu image, its icon, the start button's
// faces and its own windows' tasks). Members are built in their order and go in reverse.
struct CoreLayer {
    explicit CoreLayer(const CompositionInputs& in);
    CoreLayer(const CoreLayer&) = delete;
    CoreLayer& operator=(const CoreLayer&) = delete;

    workspaces::CloseResultsPanel closeResults;
    // Whether the permission onboarding is in use and its window pending, across launches.
    install::PermissionOnboarding permissionOnboarding;
    // The "Enable Deze Features" window, its helper and the system it asks, which window
    // tracking opens.
    install::DezePermissionPanels permissionPanels;
    install::RunningCopyPermissionSystem permissionSystem;
    install::DezePermissionController permissionController;
    tracking::Tracking tracking;
    appearance::StartMenuCustomImage startMenuImage;
    appearance::OwnApplicationIcon programIcon;
    appearance::StartButtonFaces startButtonFaces;
    appearance::OwnWindowTasks ownWindowTasks;
};

} // namespace deze::app

/*
 * Wires the second layer on top of window tracking. The status services come first because the
 * workspaces take the address of their processor meter as taskbar hooks; the launchers then take
 * the workspaces' window operations, the folder menu and the local scripts. The prepared images
 * and application colours come last, since they reach back into the launchers, the workspaces and
 * tracking.
 */
#include "app/views/DesktopLayer.h"

#include "app/CommandLine.h"
#include "app/ControlEscapeKeys.h"
#include "app/views/CoreLayer.h"
#include "appearance/CustomIcons.h"
#include "launchers/QuicklyLaunchItems.h"
#include "model/AppModel.h"
#include "platform/InputEvents.h"
#include "taskbar/status/CpuMeter.h"
#include "tools/console/DezeCommandConsole.h"
#include "tracking/icons/AppIcons.h"
#include "tracking/icons/IconReloads.h"
#include "tracking/refresh/TaskbarRefreshes.h"

namespace deze::app {

// Destruction runs backwards, which gives refreshTeardown its meaning: appColors and colorsHost go
// first, then its step calls tearDownModel while the launchers, the workspaces and the core
// layer's tracking still exist. Moving that member changes when the refresh stops.
DesktopLayer::DesktopLayer(const CompositionInputs& in, CoreLayer& core)
    : status(in.model, in.platform,
        [&model = in.model, &platform = in.platform, &alerts = in.alerts] {
            openSystemMonitor(model, platform, alerts);
        }),
      displayAwake(in.platform.displayAwake, in.platform.scheduler, in.platform.clock),
      workspaces(in.model, in.platform, core.tracking, in.alerts, core.closeResults,
          workspaces::WorkspacesOptions { .legacyPermissionReset = in.commandLine.legacyPermissionReset,
              .taskbarHooks = &status.cpu(),
              .permissionSetup = &core.permissionOnboarding }),
      folderMenu([&input = in.platform.inputEvents] { return input.pointerPosition().toPoint(); }),
      localScripts(in.platform, tools::DezeCommandConsole::defaultShell()),
      launchers(in.model, in.platform, core.tracking, workspaces.windowOperations(), in.alerts, in.requests,
          folderMenu, &localScripts),
      preparedImages(in.model, in.platform.scheduler, core.tracking.appIcons().customIcons().glyphTint(),
          { .dropPreparedImages =
                  [&items = launchers.items(), &faces = core.startButtonFaces] {
                      // Prepared images are dropped in two places, this layer's launcher items and
                      // the core layer's start button faces.
                      items.dropPreparedImages();
                      faces.dropPreparedImages();
                  },
              .refreshIcons =
                  [&tracking = core.tracking] {
                      // Icons are reloaded before the taskbar state is applied again.
                      tracking.iconReloads().reloadApplicationIcons();
                      tracking.taskbarRefreshes().reapplyTaskbarState();
                  } }),
      refreshTeardown { [&tracking = core.tracking] { tracking.taskbarRefreshes().tearDownModel(); } },
      colorsHost(core.tracking, workspaces),
      appColors(in.model, core.tracking.appIcons().customIcons(), colorsHost)
{ }

} // namespace deze::app

/*
 * Builds the first layer by handing each part references to the parts made before it. The
 * permission windows and system go into the permission controller, tracking gets a pointer to that
 * controller, and tracking's icon stores then feed the program icon, the start button faces and
 * the window tasks. What is built later relies on what came earlier, so the member order in the
 * header is part of the wiring.
 */
#include "app/views/CoreLayer.h"

#include "app/CommandLine.h"
#include "app/RuntimeIssues.h"
#include "app/views/CompositionInputs.h"
#include "appearance/IconCaches.h"
#include "model/AppModel.h"
#include "platform/Paths.h"
#include "platform/Processes.h"
#include "tracking/icons/AppIcons.h"

namespace deze::app {

// closeResults has no entry in the list and is default-built first. The controller must stay
// declared before tracking, which holds its address: tracking is then destroyed while the
// controller still exists. In the same way programIcon comes before the faces and tasks that refer
// to it.
CoreLayer::CoreLayer(const CompositionInputs& in)
    : permissionOnboarding(in.model, in.commandLine.legacyPermissionReset),
      permissionPanels(in.platform.panelWindows, in.platform.screens),
      permissionSystem(in.platform, permissionOnboarding),
      permissionController({ .model = in.model,
          .clock = in.platform.clock,
          .scheduler = in.platform.scheduler,
          .screens = in.platform.screens,
          .alerts = in.alerts,
          .windows = permissionPanels,
          .system = permissionSystem }),
      tracking(
          in.model, in.platform, in.alerts, in.requests,
          [&issues = in.runtimeIssues](const tracking::RuntimeIssue& issue) {
              // Unpacks the issue into separate arguments; the capture binds to the program's
              // RuntimeIssues object itself, which outlives the layers.
              issues.recordRuntimeIssue(issue.title, issue.message, issue.requestsRestart, issue.keepForUser);
          },
          tracking::TrackingOptions { .legacyPermissionReset = in.commandLine.legacyPermissionReset,
              .permissionController = &permissionController }),
      startMenuImage(in.platform.paths.applicationSupport()),
      programIcon(tracking.appIcons(), tracking.iconCaches().cacheFiles(), in.platform.screens),
      startButtonFaces({ .model = in.model,
          .customIcons = tracking.appIcons().customIcons(),
          .memory = tracking.appIcons(),
          .files = tracking.iconCaches().cacheFiles(),
          .startMenuImage = startMenuImage,
          .ownIcon = programIcon,
          .iconFiles = in.platform.iconFiles }),
      ownWindowTasks({ .model = in.model,
          .customIcons = tracking.appIcons().customIcons(),
          .ownIcon = programIcon,
          .processIdentifier = in.platform.processes.ownProcessId(),
          .bundleIdentifier = QString::fromLatin1(build::bundleIdentifier) })
{
    // Drawn while the layers above are built: the start button and the Styles tab show it.
    programIcon.drawAhead();
}

} // namespace deze::app

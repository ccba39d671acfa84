/*
 * Builds the installer's parts from the platform and the three layers below. The copy records and
 * removals come first and are shared by the checklist, the prompts, the installation window and
 * the start-up decision. That decision reaches the window through installationSteps, while
 * installerHandOver is the state that window and decision have in common. Everything is joined by
 * reference, so the member order in the header decides what is ready when a constructor runs.
 */
#include "app/views/InstallLayer.h"

#include "app/CommandLine.h"
#include "app/SingleInstance.h"
#include "app/VersionText.h"
#include "app/views/CompositionInputs.h"
#include "app/views/CoreLayer.h"
#include "app/views/DesktopLayer.h"
#include "app/views/PackagesLayer.h"
#include "install/InstallationEnvironment.h"
#include "model/AppModel.h"
#include "packages/QPAKRegistration.h"
#include "platform/Paths.h"
#include "platform/Processes.h"
#include "platform/SystemInfo.h"
#include "shell/Requests.h"
#include "tracking/icons/AppIcons.h"

namespace deze::app {

// installerHandOver has no entry here; it is default-built at its place in the header, after the
// prompts and before the installation window, which takes both the whole object and its
// presetPage. The chain to keep is removals, oldVersionsRemoval, uninstallChecklist,
// installerPrompts, installationOptions, installationSteps, installationDecision: each is passed
// to a later one. The update check's transfer timeout is 10000 ms, or ten seconds. The window gets
// an empty applications folder where the desktop has MacOSServices, and elsewhere the folder's
// path with the home part abbreviated.
InstallLayer::InstallLayer(
    const CompositionInputs& in, CoreLayer& core, DesktopLayer& desktop, PackagesLayer& packageParts)
    : contactLinks(in.alerts, in.platform.workspace),
      updateCheck({ .host = QUrl(install::ContactLinks::websiteAddresses().value(2)),
                      .platformMajorVersion = build::platformMajorVersion,
                      .runningBuild = install::buildOfExecutable(in.platform.processes.ownExecutable()),
                      .versionText = displayVersionText(),
                      .transferTimeoutMs = 10000 },
          in.alerts, in.platform.workspace, in.platform.clock, contactLinks),
      installedCopies(in.platform, in.ownDefaults(), in.platform.processes.ownExecutable()),
      removals(in.platform, in.ownDefaults(), installedCopies, in.alerts),
      dockSettings(in.platform, in.ownDefaults()),
      oldVersionsRemoval(removals, in.alerts, &in.platform.panelWindows),
      uninstallChecklist(in.platform, in.ownDefaults(), in.alerts, in.requests, installedCopies, removals,
          oldVersionsRemoval, core.tracking.iconReloads(), core.tracking.permissions(), dockSettings,
          [&platform = in.platform, &alerts = in.alerts] {
              // The registration is a temporary made for each call and gone when the statement
              // ends, so the checklist keeps only the two captured references, to the platform and
              // the alerts.
              packages::QPAKRegistration(
                  platform.fileTypes, platform.paths, alerts, QString::fromLatin1(build::bundleIdentifier))
                  .removeQPAKHandlerRecords();
          }),
      installerPrompts(in.alerts, in.requests, uninstallChecklist),
      installationOptions({ .model = in.model,
          .copies = installedCopies,
          .onboarding = core.permissionOnboarding,
          .prompts = installerPrompts,
          .presetPage = { .alerts = in.alerts,
              .scheduler = in.platform.scheduler,
              .presetImages = packageParts.presetImages,
              .choice = installerHandOver.presetPage },
          .handOver = installerHandOver,
          .findOldCopies = [&removals = removals] { return removals.findOldDezeCopies(); },
          .checkForUpdates
          = [&check = updateCheck](std::function<void()> done) { check.checkForUpdates(std::move(done)); },
          .versionText = displayVersionText(),
          .dockAvailable = in.platform.systemInfo.hasFeature(platform::DesktopFeature::DockRestart),
          .applicationsFolder = in.platform.systemInfo.hasFeature(platform::DesktopFeature::MacOSServices)
              ? QString()
              : platform::homeAbbreviated(in.platform.paths.applications(), in.platform.paths.home()) }),
      installationSystem(in.platform, in.alerts, in.requests),
      installationSteps({ .model = in.model,
          .platform = in.platform,
          .alerts = in.alerts,
          .window = installationOptions,
          .packages = packageParts.presetPackages,
          .embeddedPresets = packageParts.embeddedPresets,
          .refreshes = core.tracking.taskbarRefreshes() }),
      installToApplications({ .platform = in.platform,
          .defaults = in.ownDefaults(),
          .alerts = in.alerts,
          .copies = installedCopies,
          .prompts = installerPrompts,
          .versionText = displayVersionText(),
          .environment =
              [&platform = in.platform, &copies = installedCopies, &arguments = in.commandLine.arguments] {
                  // The environment is worked out each time it is asked for, not when the layer is
                  // built, so it reflects the installed copies at that moment. The arguments are
                  // captured by reference and belong to the command line, which outlives the
                  // layers.
                  return install::currentInstallationEnvironment(platform, copies, arguments);
              },
          .system = installationSystem,
          .quitOtherRunningCopies
          = [&instance = in.singleInstance](
                std::function<void()> done) { instance.quitOtherRunningCopies(std::move(done)); },
          .requests = in.requests }),
      installationDecision({ .model = in.model,
          .platform = in.platform,
          .defaults = in.ownDefaults(),
          .alerts = in.alerts,
          .copies = installedCopies,
          .removals = removals,
          .checklist = uninstallChecklist,
          .onboarding = core.permissionOnboarding,
          .iconReloads = core.tracking.iconReloads(),
          .permissions = core.tracking.permissions(),
          .customIcons = core.tracking.appIcons().customIcons(),
          .colors = desktop.appColors,
          .steps = installationSteps,
          .handOver = installerHandOver,
          .requests = in.requests })
{ }

} // namespace deze::app

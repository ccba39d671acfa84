#include "app/views/Composition.h"

#include "BuildConfig.h"
#include "app/AppDelegate.h"
#include "app/AppLog.h"
#include "app/ControlEscapeKeys.h"
#include "app/PackageHandOver.h"
#include "app/Restarter.h"
#include "app/RuntimeIssues.h"
#include "app/SingleInstance.h"
#include "app/VersionCheck.h"
#include "app/VersionText.h"
#include "app/views/CompositionParts.h"
#include "appearance/AppearanceDefaults.h"
#include "appearance/IconCaches.h"
#include "install/InstallationEnvironment.h"
#include "install/InstalledCopies.h"
#include "install/InstallerPrompts.h"
#include "install/InstallRecord.h"
#include "install/presets/PresetPreviewPicture.h"
#include "packages/views/DezeIconPackDropButton.h"
#include "packages/editor/DezePackageDocument.h"
#include "packages/editor/views/DezePackageEditorView.h"
#include "appearance/views/StartMenuImageCropWindow.h"
#include "settings/views/TabChrome.h"
#include "panels/AnimationStyles.h"
#include "panels/views/ScaleFadeAnimationSettingsView.h"
#include "settings/SettingsTabActions.h"
#include "settings/presets/SettingsLines.h"
#include "settings/presets/views/PresetPreviews.h"
#include "startmenu/views/AppButtonsBehaviorView.h"
#include "taskbar/magnification/views/TaskbarMagnificationSettingsView.h"
#include "install/Removals.h"
#include "install/presets/views/DezePresetSyntheticPreviewView.h"
#include "launchers/QuicklyLaunchItems.h"
#include "launchers/CustomLaunchers.h"
#include "launchers/QuicklyLaunchPaths.h"
#include "launchers/QuicklyLaunchRunner.h"
#include "launchers/StartFavorites.h"
#include "model/AppModel.h"
#include "packages/QPAKRegistration.h"
#include "panels/PanelsLog.h"
#include "platform/Accessibility.h"
#include "platform/Defaults.h"
#include "platform/InputEvents.h"
#include "platform/InstanceChannel.h"
#include "platform/LoginItems.h"
#include "platform/PanelWindows.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "platform/ProcessScheduling.h"
#include "platform/SystemInfo.h"
#include "shell/views/ContentModals.h"
#include "shell/views/TaskbarInputPanel.h"
#include "startmenu/scripts/views/DezeLocalScriptEditor.h"
#include "switcher/views/PivoSwitcherPanel.h"
#include "taskbar/effects/views/BulkCloseMenuBuilder.h"
#include "taskbar/status/CpuMeter.h"
#include "taskbar/taskrow/views/TaskRow.h"
#include "taskbar/taskrow/views/WorkspacePopupPanel.h"
#include "taskbar/view/views/TaskbarRowsContext.h"
#include "tools/console/DezeCommandConsole.h"
#include "tracking/accessibility/ApplicationObservers.h"
#include "tracking/icons/AppIcons.h"
#include "tracking/icons/IconPackQuestions.h"
#include "tracking/icons/IconReloads.h"
#include "tracking/refresh/HeapRelease.h"
#include "tracking/refresh/TaskbarRefreshes.h"
#include "tracking/utilities/Periphery.h"
#include "tracking/utilities/SmallRoutines.h"
#include "workspaces/WindowOperations.h"
#include "workspaces/WorkspacesLog.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMetaObject>
#include <QRandomGenerator>
#include <QThread>

namespace deze::app {

namespace {
void queueQuit()
{
    // Queued, so a quit asked for before the loop runs still ends it. exit() rather than quit():
    // quit() first asks every window to close, and an open alert that refuses would keep the
    // program running; exit() also ends the alert's own loop.
    if (auto* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(
            app, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

platform::DefaultsDomain& ownDefaults(platform::Platform& platform)
{
    return platform.defaults.domain(QString::fromLatin1(build::bundleIdentifier));
}

// Once per start, each by the subsystem whose controls stay disabled for it.
void logMissingDesktopFeatures(const platform::SystemInfo& system)
{
    using platform::DesktopFeature;
    if (!system.hasFeature(DesktopFeature::DockRestart))
        qCInfo(lcApp) << "no Dock on this desktop: \"Restart MacOS Dock\" is disabled";
    if (!system.hasFeature(DesktopFeature::AppleMenu))
        qCInfo(lcPanels) << "no Apple menu on this desktop: the \" MacOS Menu\" button is disabled";
    if (!system.hasFeature(DesktopFeature::MissionControl))
        qCInfo(lcWorkspaces) << "no Mission Control on this desktop: the workspace list's WORKSPACES button "
                                "is disabled";
    if (!system.hasFeature(DesktopFeature::DockSwipe))
        qCInfo(lcWorkspaces) << "no Dock swipe on this desktop: desktops cannot be switched by its gesture";
}

// A taskbar panel lets clicks through outside its regions; only an asked-for ignore counts.
bool panelIgnoresAllInput(const QWidget& window)
{
    const auto* panel = qobject_cast<const shell::TaskbarInputPanel*>(&window);
    return panel && panel->requestedIgnore();
}

bool mainTaskbarCovers(const QWidget& window, const QRectF& rect)
{
    const auto* panel = qobject_cast<const shell::TaskbarInputPanel*>(&window);
    return panel && panel->mainTaskbarRegionIntersects(rect);
}

// The program's own icon for the permission window: its window icon, else the built-in picture.
QImage ownApplicationIcon()
{
    QIcon icon = QGuiApplication::windowIcon();
    if (icon.isNull())
        icon = QIcon(QStringLiteral(":/deze/deze.svg"));
    return icon.pixmap(128).toImage();
}
} // namespace

CompositionParts::CompositionParts(AppModel& appModel, platform::Platform& platform, shell::Alerts& alerts,
    shell::TaskbarDialogs& dialogs, shell::ContentModals& modals, shell::Requests& requests,
    RuntimeIssues& runtimeIssues, const CommandLine& commandLine, SingleInstance& singleInstance,
    HeavyLoadProcess& heavyLoad)
    : model(appModel),
      permissionOnboarding(model, commandLine.legacyPermissionReset),
      permissionPanels(platform.panelWindows, platform.screens),
      permissionController(install::DezePermissionController::Services { .model = model,
          .clock = platform.clock,
          .scheduler = platform.scheduler,
          .screens = platform.screens,
          .alerts = alerts,
          .windows = permissionPanels,
          .currentEnvironment =
              [this, &platform] {
                  return install::DezePermissionEnvironment::current(
                      platform, permissionOnboarding, ownApplicationIcon());
              } }),
      tracking(
          model, platform, alerts, requests,
          [&runtimeIssues](const tracking::RuntimeIssue& issue) {
              runtimeIssues.recordRuntimeIssue(
                  issue.title, issue.message, issue.requestsRestart, issue.keepForUser);
          },
          tracking::TrackingOptions { .legacyPermissionReset = commandLine.legacyPermissionReset,
              .permissionController = &permissionController }),
      startMenuImage(platform.paths.applicationSupport()),
      programIcon(tracking.appIcons(), tracking.iconCaches().cacheFiles()),
      startButtonFaces(appearance::StartButtonFaces::Services { .model = model,
          .customIcons = tracking.appIcons().customIcons(),
          .memory = tracking.appIcons(),
          .files = tracking.iconCaches().cacheFiles(),
          .startMenuImage = startMenuImage,
          .ownIcon = programIcon,
          .iconFiles = platform.iconFiles }),
      ownWindowTasks(appearance::OwnWindowTasks::Services { .model = model,
          .customIcons = tracking.appIcons().customIcons(),
          .ownIcon = programIcon,
          .processIdentifier = platform.processes.ownProcessId(),
          .bundleIdentifier = QString::fromLatin1(build::bundleIdentifier) }),
      status(model, platform, [this, &platform, &alerts] { openSystemMonitor(model, platform, alerts); }),
      displayAwake(platform.displayAwake, platform.scheduler, platform.clock),
      workspaces(model, platform, tracking, alerts, closeResults,
          workspaces::WorkspacesOptions { .legacyPermissionReset = commandLine.legacyPermissionReset,
              .taskbarHooks = &status.cpu(),
              .permissionSetup = &permissionOnboarding }),
      folderMenu([&platform] { return platform.inputEvents.pointerPosition().toPoint(); }),
      launchers(model, platform, tracking, workspaces.windowOperations(), alerts, requests, folderMenu),
      localScripts(platform, tools::DezeCommandConsole::defaultShell()),
      preparedImages(model, platform.scheduler, tracking.appIcons().customIcons().glyphTint(),
          appearance::PreparedImages::Services { .dropPreparedImages =
                                                     [this] {
                                                         launchers.items().dropPreparedImages();
                                                         startButtonFaces.dropPreparedImages();
                                                     },
              .refreshIcons =
                  [this] {
                      tracking.iconReloads().reloadApplicationIcons();
                      tracking.taskbarRefreshes().reapplyTaskbarState();
                  } }),
      refreshTeardown { [this] {
          tracking.taskbarRefreshes().tearDownModel();
          modelObserversStarted = false;
      } },
      colorsHost(tracking, workspaces),
      appColors(model, tracking.appIcons().customIcons(), colorsHost),
      iconPackArchive(model, alerts, QString::fromLatin1(build::version)),
      iconPacks(appearance::IconPacks::Services { .model = model,
          .customIcons = tracking.appIcons().customIcons(),
          .host = colorsHost,
          .clock = platform.clock,
          .archive = &iconPackArchive,
          .confirmOverwrite =
              [&alerts](const QString& name) {
                  switch (tracking::confirmIconPackOverwrite(alerts, name)) {
                  case tracking::IconPackOverwriteAnswer::useInstalled:
                      return appearance::IconPackConflictChoice::useInstalled;
                  case tracking::IconPackOverwriteAnswer::overwrite:
                      return appearance::IconPackConflictChoice::overwrite;
                  case tracking::IconPackOverwriteAnswer::cancel:
                      break;
                  }
                  return appearance::IconPackConflictChoice::cancel;
              },
          .ownBundleIdentifier = QString::fromLatin1(build::bundleIdentifier),
          .version = QString::fromLatin1(build::version) }),
      presetSettings(packages::PresetSettings::Services { .model = model,
          .paths = platform.paths,
          .requests = requests,
          .writeFavoritesLayoutFile = [this] { (void)launchers.favorites().writeFavoritesLayoutFile(); },
          .bundleIdentifier = QString::fromLatin1(build::bundleIdentifier) }),
      presetPackages(packages::PresetPackages::Services { .model = model,
          .paths = platform.paths,
          .clock = platform.clock,
          .alerts = alerts,
          .iconPacks = iconPacks,
          .customIcons = tracking.appIcons().customIcons(),
          .presetSettings = presetSettings,
          .version = QString::fromLatin1(build::version) }),
      taskCommands(model, tracking, workspaces, workspaces.windowOperations(), appColors, &alerts),
      startMenuRunning(model, platform, tracking, workspaces),
      swell(model, platform),
      swellSwitch(model, swell),
      taskButtons(model, platform, taskCommands, requests, colorPicker, &alerts, &swell),
      workspacePopupClose { [this] { taskButtons.workspacePopup().closePanel(); } },
      launchList(model, requests),
      help(launchList.state(), modals, requests, platform.scheduler),
      customLauncherWindow({ model, launchers.customLaunchers(), fileDialogs, tracking.appIcons() }),
      brewCommands(tools::DezeBrewCommandStore::Services { .defaults = model.defaultsDomain(),
          .paths = platform.paths,
          .clock = platform.clock,
          .alerts = alerts,
          .fileDialogs = fileDialogs,
          .reportIssue =
              [&runtimeIssues](const QString& message) {
                  runtimeIssues.recordRuntimeIssue(QStringLiteral("Homebrew Commands"), message, false, true);
              } }),
      homebrew(tools::DezeHomebrew::Services { .processes = platform.processes,
          .paths = platform.paths,
          .shell = tools::DezeCommandConsole::defaultShell(),
          .brewCandidates = tools::BrewCatalogue::standardCandidates(
              platform.paths.home(), platform.processes.environment().value(QStringLiteral("PATH"))),
          .macCommandLineTools = platform.systemInfo.hasFeature(platform::DesktopFeature::MacCommands),
          .showHomebrewTab =
              [this] {
                  startMenu.hideStartMenu();
                  launchList.state().selectTab(settings::LaunchListTab::homebrew);
                  settingsPanel.openSettingsPanel();
              } }),
      presetExport({ alerts, fileDialogs, presetPackages, presetSettings }),
      packageDetailsPresenter(&platform.panelWindows),
      blueTaskbarImages(),
      iconPackImport({ alerts, fileDialogs, iconPacks, presetPackages.presetsFolder() }),
      packageImport({ .alerts = alerts,
          .packages = presetPackages,
          .settings = presetSettings,
          .iconPackImport = iconPackImport,
          .detailsPresenter = packageDetailsPresenter,
          .random = *QRandomGenerator::global(),
          .renderPreview = [this](const QStringList& lines,
                               const std::optional<QImage>& taskbarImage) -> std::optional<QImage> {
              const QImage image = install::presets::renderPresetPreview(packages::renderedPreviewSize,
                  install::presets::makePresetPreviewPicture(lines, std::nullopt, taskbarImage,
                      [this](const QString& name) { return blueTaskbarImages.backgroundImageNamed(name); }));
              if (image.isNull())
                  return std::nullopt;
              return image;
          },
          .runningVersion = QString::fromLatin1(build::version) }),
      packageImportCommands({ alerts, fileDialogs, packageImport }),
      embeddedPresets({ .model = model,
          .paths = platform.paths,
          .presetSettings = presetSettings,
          .iconPacks = iconPacks }),
      presetCatalogue(
          [this](const QString& name) { return embeddedPresets.embeddedPresetChangeLines(name, name); }),
      applicationPresets({ .model = model,
          .alerts = alerts,
          .appColors = appColors,
          .colorsHost = colorsHost,
          .customIcons = tracking.appIcons().customIcons(),
          .blueImages = blueTaskbarImages,
          .embeddedPresets = embeddedPresets,
          .writeFavoritesLayoutFile = [this] { (void)launchers.favorites().writeFavoritesLayoutFile(); },
          .installIdentity
          = { platform.paths, QString::fromLatin1(build::bundleIdentifier), std::nullopt, {} } }),
      presetPackageOperations({ alerts, fileDialogs, packageImport, platform.paths, model }),
      presetsChooser({ .model = model,
          .dialogs = dialogs,
          .catalogue = presetCatalogue,
          .applier = applicationPresets,
          .operations = presetPackageOperations,
          .packages = presetPackages,
          .presetSettings = presetSettings,
          .presetExport = presetExport,
          .importCommands = packageImportCommands,
          .customIcons = tracking.appIcons().customIcons(),
          .presetImages
          = [this](const QString& name) { return blueTaskbarImages.backgroundImageNamed(name); },
          .embeddedPreviewImage = [this](const QString& name) -> std::optional<QImage> {
              const auto image = embeddedPresets.embeddedPresetBackgroundImage(name);
              if (!image || image->isNull())
                  return std::nullopt;
              return image;
          } }),
      presetQuickPick({ presetPackages, packageImportCommands, presetPackageOperations, applicationPresets,
          presetsChooser }),
      launchPrompts(alerts, fileDialogs, platform.clock, platform.paths),
      launchEntries(model, platform, tracking, launchers, launchPrompts),
      launchListActions(model, launchers, launchEntries, alerts),
      launchListTransfer(model, launchers, tracking.periphery().opening, alerts, fileDialogs, platform.paths,
          platform.clock),
      contactLinks(alerts, platform.workspace),
      updateCheck(install::updates::UpdateCheck::Config { .host
                      = QUrl(install::ContactLinks::websiteAddresses().value(2)),
                      .platformMajorVersion = build::platformMajorVersion,
                      .runningBuild = install::buildOfExecutable(platform.processes.ownExecutable()),
                      .versionText = displayVersionText(),
                      .transferTimeoutMs = 10000 },
          alerts, platform.workspace, platform.clock, contactLinks),
      installedCopies(platform, ownDefaults(platform), platform.processes.ownExecutable()),
      removals(platform, ownDefaults(platform), installedCopies, alerts),
      dockSettings(platform, ownDefaults(platform)),
      oldVersionsRemoval(removals, alerts, &platform.panelWindows),
      uninstallChecklist(platform, ownDefaults(platform), alerts, requests, installedCopies, removals,
          oldVersionsRemoval, tracking.iconReloads(), tracking.permissions(), dockSettings,
          [&platform, &alerts] {
              packages::QPAKRegistration(
                  platform.fileTypes, platform.paths, alerts, QString::fromLatin1(build::bundleIdentifier))
                  .removeQPAKHandlerRecords();
          }),
      installerPrompts(alerts, requests, uninstallChecklist),
      installerPresetImages(
          [this](const QString& name) { return blueTaskbarImages.backgroundImageNamed(name); }),
      installationOptions({ .model = model,
          .copies = installedCopies,
          .onboarding = permissionOnboarding,
          .prompts = installerPrompts,
          .presetPage = { .alerts = alerts,
              .scheduler = platform.scheduler,
              .presetImages = installerPresetImages,
              .choice = installerHandOver.presetPage },
          .handOver = installerHandOver,
          .findOldCopies = [this] { return removals.findOldDezeCopies(); },
          .checkForUpdates
          = [this](std::function<void()> done) { updateCheck.checkForUpdates(std::move(done)); },
          .versionText = displayVersionText(),
          .dockAvailable = platform.systemInfo.hasFeature(platform::DesktopFeature::DockRestart),
          .applicationsFolder = platform.systemInfo.hasFeature(platform::DesktopFeature::MacOSServices)
              ? QString()
              : platform::homeAbbreviated(platform.paths.applications(), platform.paths.home()) }),
      installationSteps({ .model = model,
          .platform = platform,
          .alerts = alerts,
          .window = installationOptions,
          .packages = presetPackages,
          .embeddedPresets = embeddedPresets,
          .reapplyTaskbarState = [this] { tracking.taskbarRefreshes().reapplyTaskbarState(); } }),
      installToApplications({ .platform = platform,
          .defaults = ownDefaults(platform),
          .alerts = alerts,
          .copies = installedCopies,
          .prompts = installerPrompts,
          .versionText = displayVersionText(),
          .environment =
              [this, &platform, &requests, &alerts, &commandLine] {
                  return install::currentInstallationEnvironment(
                      platform, installedCopies, commandLine.arguments, [&requests] { requests.quit(); },
                      [&alerts, &requests](const QString& message) {
                          install::InstallerPrompts::showInstallFailure(alerts, requests, message);
                      });
              },
          .quitOtherRunningCopies
          = [&singleInstance](
                std::function<void()> done) { singleInstance.quitOtherRunningCopies(std::move(done)); },
          .terminate = [&requests] { requests.quit(); } }),
      installationDecision({ .model = model,
          .platform = platform,
          .defaults = ownDefaults(platform),
          .alerts = alerts,
          .copies = installedCopies,
          .removals = removals,
          .checklist = uninstallChecklist,
          .onboarding = permissionOnboarding,
          .iconReloads = tracking.iconReloads(),
          .permissions = tracking.permissions(),
          .customIcons = tracking.appIcons().customIcons(),
          .colors = appColors,
          .steps = installationSteps,
          .handOver = installerHandOver,
          .terminate = [&requests] { requests.quit(); } }),
      customCommands(
          { .model = model,
              .platform = platform,
              .alerts = alerts,
              .requests = requests,
              .fileDialogs = fileDialogs,
              .tracking = tracking,
              .windows = workspaces.windowOperations(),
              .reportIssue =
                  [&runtimeIssues](const QString& message) {
                      runtimeIssues.recordRuntimeIssue(
                          QStringLiteral("Custom Commands"), message, false, true);
                  } }),
      applicationCatalogue(platform.installedApplications),
      iconPackExportSheet({ alerts, fileDialogs, presetPackages, presetSettings }),
      colorsPageHost({ .model = model,
          .workspace = platform.workspace,
          .tracking = tracking,
          .launchers = launchers,
          .commands = customCommands,
          .catalogue = applicationCatalogue,
          .iconPackImport = iconPackImport,
          .imports = packageImportCommands,
          .exportSheet = iconPackExportSheet,
          .launchEntries = launchEntries,
          .opening = tracking.periphery().opening,
          .requests = requests }),
      colorsPageRows({ .model = model,
          .customIcons = tracking.appIcons().customIcons(),
          .colors = appColors,
          .startButtonFaces = startButtonFaces,
          .workspace = platform.workspace,
          .host = colorsPageHost }),
      qpakRegistration(
          platform.fileTypes, platform.paths, alerts, QString::fromLatin1(build::bundleIdentifier)),
      restoreDefaults({ .model = model,
          .paths = platform.paths,
          .alerts = alerts,
          .customIcons = tracking.appIcons().customIcons(),
          .appColors = appColors,
          .startButton = startButtonFaces,
          .host = colorsHost }),
      currentLookPreview(settings::presetThumbnailRenderer(
          [this](const QString& name) { return blueTaskbarImages.backgroundImageNamed(name); })),
      iconImages(fileDialogs, platform.paths.pictures(), {}, &alerts),
      backgroundImages(alerts, fileDialogs),
      iconPicker(alerts, iconImages),
      settingsCards({ .model = model,
          .platform = platform,
          .alerts = alerts,
          .modals = modals,
          .requests = requests,
          .tracking = tracking,
          .workspaces = workspaces,
          .launchers = launchers,
          .launchList = launchList,
          .presetCatalogue = presetCatalogue,
          .dock = dockSettings,
          .colorPicker = colorPicker,
          .colorsHost = colorsHost,
          .startButtonFaces = startButtonFaces,
          .ownIcon = programIcon,
          .heavyLoad = heavyLoad,
          .runtimeIssues = runtimeIssues,
          .installedCopies = installedCopies,
          .uninstallChecklist = uninstallChecklist,
          .taskCommands = taskCommands,
          .presetImages = installerPresetImages }),
      editorThemeImages(tracking.appIcons().customIcons(), startButtonFaces, launchers.items(),
          [this] { return customCommands.button().customButtonIconImage(); }),
      packageEditor({ .makeDocument =
                          [this, &platform, &alerts, &requests](AppModel& m) {
                              return std::make_unique<packages::DezePackageDocument>(
                                  packages::DezePackageDocument::Services { .model = m,
                                      .paths = platform.paths,
                                      .workspace = platform.workspace,
                                      .iconFiles = platform.iconFiles,
                                      .alerts = alerts,
                                      .fileDialogs = fileDialogs,
                                      .requests = requests,
                                      .customIcons = tracking.appIcons().customIcons(),
                                      .presetSettings = presetSettings,
                                      .applications = applicationCatalogue,
                                      .importPackage =
                                          [this](const QString& package) {
                                              packageImportCommands.importDezePackageOrPreset(
                                                  QUrl::fromLocalFile(package));
                                          },
                                      .cropImage = [](const QImage& image) -> std::optional<QImage> {
                                          return appearance::StartMenuImageCropWindow(image).runModal();
                                      },
                                      .chooseBackgroundImage =
                                          [this](const QString& path, bool forStartMenu) {
                                              return backgroundImages.chooseBackgroundImage(path, forStartMenu);
                                          },
                                      .ownApplicationIcon = [this] { return programIcon.ownApplicationIcon(); },
                                      .ownBundleIdentifier = QString::fromLatin1(build::bundleIdentifier),
                                      .version = QString::fromLatin1(build::version),
                                      .storeSearchAddress = QUrl(QString::fromLatin1(build::storeSearchAddress)) });
                          },
          .makeView
          = [this, &platform, &alerts, &requests](AppModel& m,
                std::shared_ptr<packages::DezePackageDocument> document, QWidget* parent) -> QWidget* {
              return new packages::DezePackageEditorView(
                  { .alerts = alerts,
                      .requests = requests,
                      .scheduler = platform.scheduler,
                      .workspace = platform.workspace,
                      .paths = platform.paths,
                      .draggedFiles = platform.draggedFiles,
                      .colorPicker = colorPicker,
                      .iconPicker = iconPicker,
                      .themeImages = editorThemeImages,
                      .applications = applicationCatalogue,
                      .header = [](QWidget* title, QWidget* band,
                                    QWidget* within) { return new settings::TabHeader(title, band, within); } },
                  m, std::move(document), parent);
          },
          .scheduler = platform.scheduler }),
      settingsContent({ .platform = platform,
          .requests = requests,
          .launchList = launchList,
          .entries = launchEntries,
          .actions = launchListActions,
          .transfer = launchListTransfer,
          .prompts = launchPrompts,
          .launchers = launchers,
          .alerts = alerts,
          .startButtonFaces = startButtonFaces,
          .contactLinks = contactLinks,
          .permissions = tracking.permissions(),
          .commands = customCommands,
          .homebrew = homebrew,
          .brewCommands = brewCommands,
          .packageEditor = packageEditor,
          .colorsPage = { .model = model,
              .customIcons = tracking.appIcons().customIcons(),
              .iconPacks = iconPacks,
              .colors = appColors,
              .alerts = alerts,
              .host = colorsPageHost },
          .colorsPageRows = colorsPageRows,
          .colorPicker = colorPicker,
          .iconPicker = iconPicker,
          .backgroundImages = backgroundImages,
          .versionText = displayVersionText(),
          .applicationCard
          = [this, &platform, &alerts, &requests](
                AppModel& m) { return applicationCardServices(m, platform, alerts, requests); },
          .cards =
              [this](AppModel& m, settings::SettingsTabState& state, std::function<void()> changed) {
                  return settingsCards.contents(m, state, std::move(changed));
              },
          .sheets
          = [this](AppModel& m, settings::SettingsTabState& state) { return settingsTabSheets(m, state); },
          .showPresetsChooser = [this] { presetsChooser.showApplicationPresetsChooser(true); } }),
      settingsPanel(model, platform,
          panels::SettingsPanelController::Services { .content = &settingsContent,
              .showCustomLauncher = [this] { launchers.paths().showCustomLauncherWindow(std::nullopt); },
              .releaseMemory = {},
              .taskbarFrames = [this] { return taskbar.barFrames(); } }),
      startMenuContent({ .model = model,
          .platform = platform,
          .alerts = alerts,
          .requests = requests,
          .tracking = tracking,
          .workspaces = workspaces,
          .launchers = launchers,
          .lists = launchEntries,
          .running = startMenuRunning,
          .versionText = displayVersionText(),
          .startButtonFaces = &startButtonFaces,
          .fillBulkCloseMenu
          = [this](QMenu& menu,
                const PidSet& processes) { addBulkCloseMenu(menu, taskCommands, processes, true); },
          .editFavorites =
              [this] {
                  if (startMenu.isVisible())
                      startMenu.closeAtOnce();
                  launchList.state().selectTab(settings::LaunchListTab::favorites);
                  settingsPanel.openSettingsPanel();
              },
          .commands = customCommands,
          .catalogue = applicationCatalogue }),
      startMenu(model, platform,
          panels::StartMenuPanelController::Services { // The Trash is read when the menu opens.
              .checkTrashContents = [this] { tracking.periphery().scripts.checkTrashContents(); },
              .content = [this](AppModel&, const panels::StartMenuContentActions& actions,
                             QWidget* parent) { return startMenuContent.build(actions.dismiss, parent); } }),
      folderPopupHost(model, launchers),
      folderPopups(folderPopupHost),
      switcher(model, platform, tracking, workspaces,
          [this, &platform](switcher::PivoSwitcherState& state, switcher::SwitcherViewActions& actions) {
              // The program's own icon: its window icon where one is set, else the generic one.
              const QImage ownIcon = tracking.appIcons().applicationIconForURL(
                  QString(), QString::fromLatin1(build::bundleIdentifier), QGuiApplication::windowIcon());
              return std::make_unique<switcher::PivoSwitcherPanel>(
                  switcher::PivoSwitcherView::Inputs { model, state, colorPicker, actions, ownIcon,
                      launchers.items().pivoSwitcherIconImage(), launchers.items().showDesktopIconImage(),
                      true, &platform.scheduler },
                  platform.panelWindows);
          }),
      switcherStop { [this] { switcher.stopSwitcher(); } },
      taskbar(model, platform, requests, taskbarActions(platform),
          taskbar::TaskbarView::RowServices { .commands = &taskCommands,
              .alerts = &alerts,
              .taskEntryWidget = [this](const taskbar::TaskEntrySlot& slot,
                                     QWidget* parent) { return taskButtons.taskEntryWidget(slot, parent); },
              .status = &status,
              .swell = &swell,
              .quicklyLaunch = &launchers,
              .launchLists = &launchEntries,
              .editQuicklyLaunchList =
                  [this] {
                      launchList.state().selectTab(settings::LaunchListTab::quicklyLaunch);
                      settingsPanel.openSettingsPanel();
                  },
              .editQuicklyLaunchItemIcon
              = [this](const QuicklyLaunchItem& item) { launchList.editQuicklyLaunchItemIcon(item); },
              .folderPopups = &folderPopups,
              .displayAwake = &displayAwake,
              .startButtonFaces = &startButtonFaces,
              .ownWindowTasks = &ownWindowTasks }),
      packageFiles(
          { .import = [this](const QUrl& file) { packageImportCommands.importDezePackageOrPreset(file); },
              .afterImports = [this] { settingsPanel.reopenSettingsPanel(); } })
{
    launchers.runner().services.runLocalScript
        = [this](const QString& path) { localScripts.runLocalScript(path); };
    launchers.paths().openCustomLaunchersHandler = [this] { customLauncherWindow.openCustomLauncherWindow(); };
    // The Settings window floats above ordinary windows: what opens from it goes above it.
    customLauncherWindow.settingsWindow = [this] { return settingsPanel.panel(); };
    modals.settingsWindow = [this] { return settingsPanel.panel(); };
    swell.windowIgnoresAllInput = panelIgnoresAllInput;
    swell.mainTaskbarCovers = mainTaskbarCovers;
    QObject::connect(&tracking, &tracking::Tracking::swellUpdateRequested, &swell,
        &TaskbarSwellCoordinator::scheduleUpdate);

    // The armed resize handle reaches every bar, whose row then stops stretching its tabs; so
    // does a drag of a tab, for the rows' ends, edges, reveal area and blank buffer.
    TaskRow& row = taskButtons.row();
    QObject::connect(&row, &TaskRow::stateChanged, &taskbar, [this, &row] {
        for (std::size_t i = 0; auto* view = taskbar.taskbarView(i); ++i) {
            view->setArmedResizeID(row.state().armedResizeID);
            view->rowsContext().draggedWindowIDs = row.state().draggedWindowIDs;
            view->setDraggedTaskID(row.state().draggedTaskID);
        }
    });
}

settings::ApplicationCardServices CompositionParts::applicationCardServices(
    AppModel& windowModel, platform::Platform& platform, shell::Alerts& alerts, shell::Requests& requests)
{
    const install::InstallRecord::Identity identity { platform.paths, QString::fromLatin1(build::bundleIdentifier),
        std::nullopt, {} };
    const QString executable = platform.processes.ownExecutable();
    const QString resolved = QFileInfo(executable).canonicalFilePath();
    return { .model = windowModel,
        .requests = requests,
        .alerts = alerts,
        .loginItems = platform.loginItems,
        .qpak = &qpakRegistration,
        .setOpenAtLogin =
            [&platform, executable](bool enabled) {
                return install::InstalledCopies(platform, ownDefaults(platform), executable).changeOpenAtLogin(enabled);
            },
        .applicationPath = resolved.isEmpty() ? executable : resolved,
        .restoreDefaults =
            [this, &windowModel, identity] {
                restoreDefaults.showRestoreDefaultsDialog([this, &windowModel, identity] {
                    settings::restoreInstalledTaskbarPreset({ .model = windowModel, .identity = identity, .host = colorsHost });
                });
            },
        .startUninstall = settingsCards.uninstall(),
        .tracking = &tracking,
        .scripting = &platform.scripting,
        .presets = { .model = windowModel,
            .scheduler = platform.scheduler,
            .requests = requests,
            .installedProfile = [identity] { return install::InstallRecord::installedTaskbarProfile(identity); },
            .currentLookPreview =
                [this, &windowModel] {
                    const auto background = tracking.appIcons().customIcons().themeIconImage(QStringLiteral("taskbarBackgroundImage"));
                    return currentLookPreview.preview(
                        settings::currentSettingsSummary(windowModel), background.value_or(QImage()));
                },
            .startButtonImage = [this] { return startButtonFaces.startButtonDisplayImage(); },
            .showPresetsChooser = [this](bool flash) { presetsChooser.showApplicationPresetsChooser(flash); },
            .showPresetQuickPick = [this] { presetQuickPick.showPresetQuickPickMenu(); },
            .openIconsPage =
                [this, &requests] {
                    launchList.state().showAppIcons();
                    requests.showSettingsWindow();
                },
            .pickColor =
                [this](const QString& initial, std::function<void(const std::optional<QString>&)> apply) {
                    colorPicker.present(initial, std::move(apply));
                },
            .exportTaskbarPreset = [this](const QString& name) { (void)presetExport.exportTaskbarPreset(name, false); },
            .attachImportButton =
                [this](QWidget& square) {
                    auto* import = new packages::DezeIconPackImportButton(packageImportCommands, square);
                    import->button()->setGeometry(6, 6, 72, 72);
                },
            .openPackageEditor = [&requests] { requests.openPackageEditor(); } } };
}

settings::SettingsTabSheets CompositionParts::settingsTabSheets(AppModel& windowModel, settings::SettingsTabState& state)
{
    return settingsCards.sheets(windowModel, state, { .specificApps = {},
        .appFolderBehavior =
            [this](std::function<void()> close, QWidget* parent) -> QWidget* {
            return new startmenu::AppButtonsBehaviorView(startMenuContent.appButtons(), std::move(close), parent);
        },
        .magnification = [&windowModel](std::function<void()> close, QWidget* parent) -> QWidget* {
            return new TaskbarMagnificationSettingsView(windowModel, std::move(close), parent);
        },
        .animation = [&windowModel](std::function<void()> close, QWidget* parent) -> QWidget* {
            return new panels::ScaleFadeAnimationSettingsView(
                windowModel, std::move(close), panels::animation::typeNames(), parent);
        },
        .mediaArea = {} });
}

panels::TaskbarPanelController::Actions CompositionParts::taskbarActions(platform::Platform& platform)
{
    panels::TaskbarPanelController::Actions actions;
    actions.onStartHover = [this](QRect anchor) {
        if (!startMenu.isVisible())
            startMenu.showStartMenu(anchor);
    };
    actions.startMenuContainsMouse
        = [this, &platform] { return startMenu.containsPointer(platform.inputEvents.pointerPosition()); };
    actions.setStartMenuOpacity = [this](double alpha) { startMenu.setOpacity(alpha); };
    actions.dismissOpenPopups = [this] {
        model.set(state::taskbarPopupDismissGeneration, model.taskbarPopupDismissGeneration() + 1);
        model.set(state::openGroupedLists, StringSet {});
        taskButtons.workspacePopup().closePanel();
        if (!model.settingsImageHoldOpen() && startMenu.isVisible())
            startMenu.closeAtOnce();
    };
    actions.closeWorkspacePopup = [this] { taskButtons.workspacePopup().closePanel(); };
    // The workspace list keeps an auto-hiding taskbar up while its menu is open or the pointer is on it.
    actions.workspacePopupHoldsPointer = [this, &platform] {
        const WorkspacePopupPanelController& popup = taskButtons.workspacePopup();
        const QWidget* panel = popup.panel();
        return panel && panel->isVisible()
            && (popup.contextMenuIsTracking()
                || panel->geometry().contains(platform.inputEvents.pointerPosition().toPoint()));
    };
    actions.cancelMagnifiedRocks = [this] { swell.cancelAllRocks(); };
    actions.setTaskbarHidden = [this](bool hidden) {
        if (modelObserversStarted)
            workspaces.setTaskbarHidden(hidden);
        else
            model.set(state::taskbarIsHidden, hidden);
    };
    return actions;
}

Composition::Composition(platform::Platform& platform, shell::Alerts& alerts, shell::TaskbarDialogs& dialogs,
    shell::ContentModals& modals, Options options)
    : platform_(platform),
      alerts_(alerts),
      dialogs_(dialogs),
      modals_(modals),
      commandLine_(std::move(options.commandLine)),
      endApplication_(
          options.endApplication ? std::move(options.endApplication) : std::function<void()>(queueQuit)),
      closeContentPanels_(std::move(options.closeContentPanels)),
      heavyLoad_(platform.processScheduling),
      restarter_(std::make_unique<Restarter>(
          platform, Restarter::Hooks { [this] { saveStateForRestart(); }, [this] { quit(); } })),
      runtimeIssues_(std::make_unique<RuntimeIssues>(platform, alerts, *restarter_)),
      singleInstance_(std::make_unique<SingleInstance>(
          SingleInstance::Services { platform, alerts, *restarter_, [this] { quit(); } }))
{ }

Composition::~Composition()
{
    // The panels show what the workspaces keep current, the workspaces hold on to tracking, and
    // the model's last writes go out as it goes.
    controlEscapeKeys_.reset();
    parts_.reset();
    delegate_.reset();
    model_.reset();
}

void Composition::note(const char* step)
{
    trace_.append(QString::fromLatin1(step));
    qCDebug(lcApp, "launch step: %s", step);
}

void Composition::start()
{
    // However the start-up ends, the event loop that may follow is the program's own.
    struct Started {
        bool& started;
        ~Started() { started = true; }
    } started { started_ };
    // Before launch finishes. The toolkit's tool-tip delay stays as it is: no other delay is
    // asked for.
    note("setAccessibilityMessagingTimeout");
    platform_.accessibility.setGlobalMessagingTimeout(1.0);
    note("applyHeavyLoadProcessSettings");
    heavyLoad_.applyHeavyLoadProcessSettings(ownDefaults(platform_));
    if (commandLine_.unregisterLogin) {
        unregisterLoginItemAndEnd();
        return;
    }

    logMissingDesktopFeatures(platform_.systemInfo);

    // When launch finishes.
    note("createModel");
    // Before the model reads its settings, so that after a repair it starts from its defaults and
    // the start-up's save writes them (the built-in application colours are seeded again too).
    const bool preferencesRepaired = tracking::repairUnwritablePreferences(platform_.paths.preferences(),
        QString::fromLatin1(build::bundleIdentifier), ownDefaults(platform_),
        [this](const QString& title, const QString& message) {
            runtimeIssues_->recordRuntimeIssue(title, message, false, true);
        });
    if (preferencesRepaired)
        qCWarning(lcApp) << "the preferences file was not writable: starting from the default settings";
    model_ = std::make_unique<AppModel>(platform_);
    for (const QString& issue : model_->takeStartupIssues())
        runtimeIssues_->recordSettingsIssue(issue);

    // A copy started by the installer waits for it to exit before its start-up runs.
    note("handleHandoff");
    if (install::DezeInstallationHandoff::handleHandoff(installationEnvironment(), [this] {
            if (!terminating_)
                runMainStartUp();
        }))
        return;
    runMainStartUp();
}

install::DezeInstallationHandoff::Environment Composition::installationEnvironment()
{
    // Before the build: the copy's own records and the plain failure alert.
    handoffCopies_ = std::make_unique<install::InstalledCopies>(
        platform_, ownDefaults(platform_), platform_.processes.ownExecutable());
    auto environment = install::currentInstallationEnvironment(
        platform_, *handoffCopies_, commandLine_.arguments, [this] { quit(); },
        [this](const QString& message) { install::InstallerPrompts::showInstallFailure(alerts_, *this, message); });
    // The wait's steps never outlive the program's parts.
    environment.schedule = [this](double delay, std::function<void()> block) {
        handoffWaits_.push_back(platform_.scheduler.singleShot(platform::seconds(delay), std::move(block)));
    };
    return environment;
}

void Composition::runMainStartUp()
{
    note("versionCheck");
    runVersionCheck(platform_.systemInfo, alerts_, build::platformMajorVersion);
    if (terminating_)
        return; // ended while the alert was up
    // An X11 program has no dock icon or menu bar to give up: its windows are marked as panels
    // when they show.

    note("packageHandOver");
    if (handOverPackages(platform_.instanceChannel, commandLine_.packagePaths)
        == PackageHandOverOutcome::HandedOver) {
        qCInfo(lcApp) << "package files handed to the running instance";
        quit();
        return;
    }
    // Read at every start, to space automatic restarts.
    runtimeIssues_->noteStartedAfterRestart(
        ownDefaults(platform_).doubleValue(Restarter::restartTimestampKey));

    note("ensureSingleInstance");
    singleInstance_->ensureSingleInstance([this](bool mayContinue) {
        if (mayContinue && !terminating_)
            continueStartUp();
    });
}

void Composition::continueStartUp()
{
    note("seedAppearanceDefaults");
    appearance::seedAppearanceDefaults(*model_);
    note("saveAllSettings");
    model_->saveAllSettingsSoon();

    note("registerNotificationObservers");
    delegate_ = std::make_unique<AppDelegate>(*model_,
        AppDelegate::Services {
            platform_, alerts_, *this, *restarter_, *runtimeIssues_, closeContentPanels_ });

    note("build");
    build();
    CompositionParts& parts = *parts_;
    note("installToApplications");
    if (!parts.installToApplications.installToApplications())
        return; // handing over to the installed copy, or quitting
    note("noteLoginItem");
    parts.installationDecision.noteLoginItem();
    note("checkInstallationState");
    parts.installationDecision.runInstallationSteps([this](bool goOn) {
        if (goOn && !terminating_)
            finishStartUp();
    });
}

void Composition::finishStartUp()
{
    CompositionParts& parts = *parts_;
    note("registerInstalledCopyWithLaunchServices");
    parts.installedCopies.registerInstalledCopyWithLaunchServices();
    note("registerPackageType");
    parts.installationDecision.registerPackageTypeWhenChosen();
    note("rememberOriginalDockPosition");
    // Before anything moves the Dock.
    parts.dockSettings.rememberOriginalDockPosition();
    note("applyInstallationPreset");
    parts.installationDecision.applyChosenPresetAfterFreshInstall();
    note("storeDockRestartSetting");
    parts.installationDecision.storeDockRestartChoice();
    // From here on the help opens in the Settings window's Help tab, no longer in a panel.
    note("registerSettingsModel");
    parts.launchList.state().modelRegistered();
    // The custom icons live with the application icons they replace, so they load once those exist.
    note("loadCustomIcons");
    // What an interrupted pack operation left goes first: a moved-aside only copy goes home.
    parts.iconPacks.cleanUpWorkFolders();
    parts.tracking.appIcons().customIcons().loadCustomAppIcons();
    note("rebuildTaskbarPanels");
    parts.taskbar.rebuildTaskbarPanels();
    note("startModelObservers");
    parts.workspaces.startModelObservers();
    parts.modelObserversStarted = true;
    note("startSwitcher");
    parts.switcher.startSwitcher();
    // From here the permission window may open; a request that came earlier (the model start's
    // pending set-up among them) is replayed once, with its reset wish.
    model_->set(state::permissionStartupReady, true);
    if (model_->permissionSetupWaitingForStartup()) {
        const bool reset = model_->permissionResetWaitingForStartup();
        model_->set(state::permissionSetupWaitingForStartup, false);
        model_->set(state::permissionResetWaitingForStartup, false);
        parts.tracking.showPermissionSetup(reset);
    }
    // Package files of the command line, then those a second instance hands over.
    note("importPackageFiles");
    QObject::connect(&platform_.instanceChannel, &platform::InstanceChannel::packagesReceived,
        &parts.packageFiles, &PackageFileImports::importPackageFiles);
    parts.packageFiles.importPackageFiles(commandLine_.packagePaths);
    // An import waits for its questions and its work while the event loop turns: a quit heard
    // meanwhile has taken everything down, and the start-up goes no further.
    if (terminating_)
        return;
    note("registerGlobalHotKeys");
    controlEscapeKeys_ = std::make_unique<ControlEscapeKeys>(
        *model_, platform_, alerts_, [this] { revealTaskbar(); },
        [&switcher = parts.switcher] {
            if (!switcher.isVisible())
                return false;
            switcher.dismissSwitcher();
            return true;
        });
    note("reportPendingRuntimeIssue");
    runtimeIssues_->reportPendingIssueAtStartup();
    // Once the program is set up: the questions that follow an installation.
    note("queueInstallationCompletion");
    installationCompletion_ = platform_.scheduler.singleShot(platform::Duration::zero(), [this] {
        if (parts_ && !terminating_) {
            note("completeInstallation");
            parts_->installationDecision.completeStartUp();
        }
    });
    // What the start-up read and drew only once (entries, themes, full-size images) goes back to
    // the system once its first refreshes have settled; the allocator would keep it for later.
    startUpHeapRelease_
        = platform_.scheduler.singleShot(platform::seconds(tracking::HeapRelease::settleSeconds),
            [this] { platform_.processScheduling.releaseFreedMemory(); });
}

void Composition::build()
{
    parts_ = std::make_unique<CompositionParts>(
        *model_, platform_, alerts_, dialogs_, modals_, *this, *runtimeIssues_, commandLine_, *singleInstance_,
        heavyLoad_);
}

void Composition::unregisterLoginItemAndEnd()
{
    unregisterLoginMode_ = true;
    note("unregisterLoginItem");
    // Off through the installed-copy records, so the registered copy's path goes with the item.
    install::InstalledCopies copies(platform_, ownDefaults(platform_), platform_.processes.ownExecutable());
    if (!copies.setOpenAtLogin(false))
        qCWarning(lcApp) << "login item not removed";
    else
        qCInfo(lcApp) << "login item removed";
    note("resetAutomationGrants");
    install::Removals(platform_, ownDefaults(platform_), copies, alerts_).resetAutomationGrants();
    note("removeQPAKHandlerRecords");
    packages::QPAKRegistration(
        platform_.fileTypes, platform_.paths, alerts_, QString::fromLatin1(build::bundleIdentifier))
        .removeQPAKHandlerRecords();
    note("endApplication");
    terminating_ = true;
    endApplication_();
}

void Composition::saveStateForRestart()
{
    // A restart asked for before the model exists has nothing to keep; before the build, the
    // settings alone.
    if (!model_)
        return;
    model_->saveAllSettings();
    model_->flushPendingWrites();
    if (parts_)
        parts_->workspaces.saveRestartWorkspaceBackup();
}

void Composition::showSettings()
{
    parts_->startMenu.hideStartMenu();
    parts_->launchList.state().selectTab(settings::LaunchListTab::settings);
    parts_->settingsPanel.openSettingsTab();
}

void Composition::showSettingsAt(const QString& key)
{
    parts_->startMenu.hideStartMenu();
    parts_->launchList.state().selectTab(settings::LaunchListTab::settings);
    parts_->settingsPanel.openSettingsAt(key);
}

void Composition::showCustomCommandsTab()
{
    parts_->startMenu.hideStartMenu();
    parts_->launchList.state().selectTab(settings::LaunchListTab::customCommands);
    parts_->settingsPanel.openSettingsPanel();
}

void Composition::showIconsAt(const QString& row)
{
    parts_->startMenu.hideStartMenu();
    parts_->launchList.requestAppIconsFocus(row);
}

void Composition::checkForUpdates()
{
    parts_->updateCheck.checkForUpdates();
}

void Composition::openHomebrewTab()
{
    parts_->homebrew.openHomebrewTab(std::nullopt);
}

void Composition::openPackageEditor()
{
    parts_->startMenu.hideStartMenu();
    // The document is made when the tab asks for its content.
    parts_->launchList.state().selectTab(settings::LaunchListTab::packager);
    parts_->settingsPanel.openSettingsPanel();
}

void Composition::showSettingsWindow()
{
    parts_->settingsPanel.openSettingsPanel();
}

bool Composition::toggleSettingsFromTaskbar()
{
    return parts_->settingsPanel.toggleSettingsPanelFromTaskbar();
}

void Composition::openHelp(const std::optional<QString>& anchor)
{
    parts_->help.openHelp(anchor);
}

void Composition::closeSettings()
{
    parts_->settingsPanel.hideSettingsPanel();
}

void Composition::toggleStartMenu(QRect anchor)
{
    CompositionParts& parts = *parts_;
    parts.taskButtons.workspacePopup().closePanel();
    // A second click puts the menu away; an auto-hiding bar goes with it, a shown one stays.
    if (parts.startMenu.isVisible() && model_->speedOverriddenBool(u"autoHide", model_->autoHideEnabled()))
        parts.taskbar.hideTaskbarPanels();
    else if (parts.startMenu.isVisible())
        parts.startMenu.hideStartMenu();
    else
        parts.startMenu.showStartMenu(anchor);
}

void Composition::hideStartMenu()
{
    parts_->startMenu.hideStartMenu();
}

void Composition::openSwitcher()
{
    parts_->switcher.openSwitcher();
}

void Composition::openNewScriptEditor(std::function<void(const QString& path)> added)
{
    if (!parts_)
        return;
    // The editor's close request closes its own panel, whose id comes once it is shown.
    auto close = std::make_shared<std::function<void()>>();
    auto* editor = new startmenu::DezeLocalScriptEditor(
        parts_->localScripts,
        [close] {
            if (*close)
                (*close)();
        },
        std::move(added));
    *close = modals_.closeAction(modals_.present(QStringLiteral("New Script"), editor, QSize(600, 430)));
}

void Composition::revealTaskbar()
{
    parts_->taskbar.showTaskbarPanels();
    parts_->taskbar.holdTaskbarOpenForInteraction();
}

void Composition::quit()
{
    if (terminating_)
        return;
    terminating_ = true;
    // Heard inside a loop of its own (a question, the wait for an import's work), a part of the
    // program is still on the stack below: the parts go once every loop has ended (finish), not
    // from under it. Before start() returns, any loop that runs is such a one.
    const int ownLoops = started_ ? 1 : 0;
    if (QThread::currentThread()->loopLevel() > ownLoops) {
        if (parts_)
            parts_->packageFiles.stop();
        endApplication_();
        return;
    }
    stop();
    endApplication_();
}

void Composition::relaunchProgram()
{
    restarter_->relaunch(alerts_);
}

void Composition::finish()
{
    stop();
}

void Composition::stop()
{
    if (tornDown_ || unregisterLoginMode_)
        return;
    tornDown_ = true;
    terminating_ = true;
    // A wait for another instance to go ends here.
    singleInstance_->cancel();
    // A quit before the build walks the same steps; only what the start-up made is taken down.
    note("removeObserversAndMonitors");
    if (delegate_)
        delegate_->removeObservers();
    if (parts_)
        parts_->tracking.applicationObservers().removeAllApplicationObservers();
    note("unregisterHotKeys");
    controlEscapeKeys_.reset();
    note("endDisplayAwakeAssertion");
    if (parts_)
        parts_->displayAwake.end();
    note("stopModel");
    parts_.reset();
    note("flushPendingWrites");
    if (model_)
        model_->flushPendingWrites();
}

} // namespace deze::app

#include "app/views/SettingsWindowLayer.h"

#include "BuildConfig.h"
#include "app/VersionText.h"
#include "app/views/CompositionInputs.h"
#include "app/views/CoreLayer.h"
#include "app/views/DesktopLayer.h"
#include "app/views/InstallLayer.h"
#include "app/views/PackagesLayer.h"
#include "app/views/ViewsLayer.h"
#include "install/InstallRecord.h"
#include "model/AppModel.h"
#include "packages/editor/views/ProgramPackageEditor.h"
#include "packages/views/DezeIconPackDropButton.h"
#include "panels/AnimationStyles.h"
#include "panels/views/ScaleFadeAnimationSettingsView.h"
#include "panels/views/TaskbarPanelController.h"
#include "platform/LoginItems.h"
#include "platform/Processes.h"
#include "settings/SettingsTabActions.h"
#include "settings/presets/SettingsLines.h"
#include "settings/presets/views/DezeSettingsAppearanceControls.h"
#include "settings/views/TabChrome.h"
#include "shell/Requests.h"
#include "startmenu/views/AppButtonsBehaviorView.h"
#include "taskbar/magnification/views/TaskbarMagnificationSettingsView.h"
#include "tracking/icons/AppIcons.h"

#include <QFileInfo>

namespace deze::app {

SettingsWindowLayer::SettingsWindowLayer(const CompositionInputs& in, CoreLayer& core, DesktopLayer& desktop,
    PackagesLayer& packageParts, InstallLayer& install, ViewsLayer& views)
    : below_ { in, core, desktop, packageParts, views },
      settingsCards({ .model = in.model,
          .platform = in.platform,
          .alerts = in.alerts,
          .modals = in.modals,
          .requests = in.requests,
          .tracking = core.tracking,
          .workspaces = desktop.workspaces,
          .launchers = desktop.launchers,
          .launchList = views.launchList,
          .presetCatalogue = views.presetCatalogue,
          .dock = install.dockSettings,
          .colorPicker = views.colorPicker,
          .colorsHost = desktop.colorsHost,
          .startButtonFaces = core.startButtonFaces,
          .ownIcon = core.programIcon,
          .heavyLoad = in.heavyLoad,
          .runtimeIssues = in.runtimeIssues,
          .installedCopies = install.installedCopies,
          .uninstallChecklist = install.uninstallChecklist,
          .taskCommands = views.taskCommands,
          .presetImages = packageParts.presetImages }),
      editorThemeImages(core.tracking.appIcons().customIcons(), core.startButtonFaces,
          desktop.launchers.items(),
          [&button = views.customCommands.button()] { return button.customButtonIconImage(); }),
      packageEditor(packages::programPackageEditor({ .platform = in.platform,
          .alerts = in.alerts,
          .fileDialogs = packageParts.fileDialogs,
          .requests = in.requests,
          .customIcons = core.tracking.appIcons().customIcons(),
          .presetSettings = packageParts.presetSettings,
          .imports = packageParts.packageImportCommands,
          .backgroundImages = views.backgroundImages,
          .ownIcon = core.programIcon,
          .colorPicker = views.colorPicker,
          .iconPicker = views.iconPicker,
          .themeImages = editorThemeImages,
          .applications = views.applicationCatalogue,
          .header = [](QWidget* title, QWidget* band,
                        QWidget* within) { return new settings::TabHeader(title, band, within); },
          .ownBundleIdentifier = QString::fromLatin1(build::bundleIdentifier),
          .version = QString::fromLatin1(build::version),
          .storeSearchAddress = QUrl(QString::fromLatin1(build::storeSearchAddress)) })),
      settingsContent({ .platform = in.platform,
          .requests = in.requests,
          .launchList = views.launchList,
          .entries = views.launchEntries,
          .actions = views.launchListActions,
          .transfer = views.launchListTransfer,
          .prompts = views.launchPrompts,
          .launchers = desktop.launchers,
          .alerts = in.alerts,
          .startButtonFaces = core.startButtonFaces,
          .contactLinks = install.contactLinks,
          .permissions = core.tracking.permissions(),
          .commands = views.customCommands,
          .homebrew = packageParts.homebrew,
          .brewCommands = packageParts.brewCommands,
          .packageEditor = packageEditor,
          .colorsPage = { .model = in.model,
              .customIcons = core.tracking.appIcons().customIcons(),
              .iconPacks = packageParts.iconPacks,
              .colors = desktop.appColors,
              .alerts = in.alerts,
              .host = views.colorsPageHost },
          .colorsPageRows = views.colorsPageRows,
          .colorPicker = views.colorPicker,
          .iconPicker = views.iconPicker,
          .backgroundImages = views.backgroundImages,
          .versionText = displayVersionText(),
          .applicationCard = [this](AppModel& m) { return applicationCardServices(m); },
          .cards =
              [this](AppModel& m, settings::SettingsTabState& state, std::function<void()> changed) {
                  return settingsCards.contents(m, state, std::move(changed));
              },
          .sheets
          = [this](AppModel& m, settings::SettingsTabState& state) { return settingsTabSheets(m, state); },
          .showPresetsChooser
          = [&chooser = views.presetsChooser] { chooser.showApplicationPresetsChooser(true); } }),
      settingsPanel(in.model, in.platform, in.modals,
          { .content = &settingsContent, .releaseMemory = {}, .taskbarFrames = [&bar = taskbar] {
               return bar ? bar->barFrames() : QList<QRect>();
           } })
{ }

settings::ApplicationCardServices SettingsWindowLayer::applicationCardServices(AppModel& windowModel)
{
    platform::Platform& platform = below_.in.platform;
    shell::Requests& requests = below_.in.requests;
    CoreLayer& core = below_.core;
    PackagesLayer& packageParts = below_.packageParts;
    ViewsLayer& views = below_.views;
    const install::InstallRecord::Identity identity { platform.paths,
        QString::fromLatin1(build::bundleIdentifier), std::nullopt, {} };
    const QString executable = platform.processes.ownExecutable();
    const QString resolved = QFileInfo(executable).canonicalFilePath();
    return { .model = windowModel,
        .requests = requests,
        .alerts = below_.in.alerts,
        .loginItems = platform.loginItems,
        .qpak = &packageParts.qpakRegistration,
        .setOpenAtLogin =
            [&platform, &defaults = below_.in.ownDefaults(), executable](bool enabled) {
                return install::InstalledCopies(platform, defaults, executable).changeOpenAtLogin(enabled);
            },
        .applicationPath = resolved.isEmpty() ? executable : resolved,
        .restoreDefaults =
            [&packageParts, &host = below_.desktop.colorsHost, &windowModel, identity] {
                packageParts.restoreDefaults.showRestoreDefaultsDialog([&host, &windowModel, identity] {
                    settings::restoreInstalledTaskbarPreset(
                        { .model = windowModel, .identity = identity, .host = host });
                });
            },
        .startUninstall = settingsCards.uninstall(),
        .tracking = &core.tracking,
        .scripting = &platform.scripting,
        .presets = { .model = windowModel,
            .scheduler = platform.scheduler,
            .requests = requests,
            .installedProfile
            = [identity] { return install::InstallRecord::installedTaskbarProfile(identity); },
            .currentLookPreview =
                [&tracking = core.tracking, &preview = views.currentLookPreview, &windowModel] {
                    const auto background = tracking.appIcons().customIcons().themeIconImage(
                        QStringLiteral("taskbarBackgroundImage"));
                    return preview.preview(
                        settings::currentSettingsSummary(windowModel), background.value_or(QImage()));
                },
            .startButtonImage = [&faces = core.startButtonFaces] { return faces.startButtonDisplayImage(); },
            .showPresetsChooser
            = [&chooser = views.presetsChooser](bool flash) { chooser.showApplicationPresetsChooser(flash); },
            .showPresetQuickPick = [&pick = views.presetQuickPick] { pick.showPresetQuickPickMenu(); },
            .openIconsPage
            = [&launchList = views.launchList,
                  &requests] { settings::openApplicationIconsWindowColors(launchList, requests); },
            .pickColor =
                [&picker = views.colorPicker](
                    const QString& initial, std::function<void(const std::optional<QString>&)> apply) {
                    picker.present(initial, std::move(apply));
                },
            .exportTaskbarPreset
            = [&presetExport = packageParts.presetExport](
                  const QString& name) { (void)presetExport.exportTaskbarPreset(name, false); },
            .attachImportButton =
                [&imports = packageParts.packageImportCommands](QWidget& square) {
                    auto* import = new packages::DezeIconPackImportButton(imports, square);
                    import->button()->setGeometry(6, 6, 72, 72);
                },
            .openPackageEditor
            = [&requests] { requests.showSettingsTab(shell::LaunchListTab::packager); } } };
}

settings::SettingsTabSheets SettingsWindowLayer::settingsTabSheets(
    AppModel& windowModel, settings::SettingsTabState& state)
{
    return settingsCards.sheets(windowModel, state,
        { .specificApps = {},
            .appFolderBehavior = [&assembly = below_.views.startMenuContent](
                                     std::function<void()> close, QWidget* parent) -> QWidget* {
                return new startmenu::AppButtonsBehaviorView(assembly.appButtons(), std::move(close), parent);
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

} // namespace deze::app

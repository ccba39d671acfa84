/*
 * Assembles the Settings window from the layers beneath it: the package editor, the cards and
 * pages, the tab frame over them, and finally the panel that shows it. Each part takes references
 * to parts made before it, so the order of the members matters. What the Application card works
 * with is not fixed at construction; a callback returns here and gathers it for the model it is
 * given. The preset tiles forward the card's requests to the views and packages layers. All of
 * this goes through below_, so the lower layers must outlive this object.
 */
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
#include "panels/views/ScaleFadeAnimationSettingsView.h"
#include "panels/views/TaskbarPanelController.h"
#include "platform/LoginItems.h"
#include "platform/Processes.h"
#include "settings/SettingsTabActions.h"
#include "settings/presets/views/DezeSettingsAppearanceControls.h"
#include "settings/presets/views/PresetPreviews.h"
#include "shell/Requests.h"
#include "taskbar/magnification/views/TaskbarMagnificationSettingsView.h"
#include "tracking/icons/AppIcons.h"

#include <QFileInfo>

namespace deze::app {

// Members are initialised in the order the class declares them, whatever the order written here.
// The install layer is not kept in below_: settingsPartsServices() takes references out of it
// once, and the objects behind them still have to outlive this one. The callback given to the
// theme images fetches the Start button's picture when called, so it gives the picture of that
// moment and not the one from startup.
SettingsWindowLayer::SettingsWindowLayer(const CompositionInputs& in, CoreLayer& core, DesktopLayer& desktop,
    PackagesLayer& packageParts, InstallLayer& install, ViewsLayer& views)
    : below_ { in, core, desktop, packageParts, views },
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
          .ownBundleIdentifier = QString::fromLatin1(build::bundleIdentifier),
          .version = QString::fromLatin1(build::version),
          .storeSearchAddress = QUrl(QString::fromLatin1(build::storeSearchAddress)) })),
      settingsParts(settingsPartsServices(install)),
      settingsContent(
          { .launchList = views.launchList, .packageEditor = packageEditor, .pages = settingsParts.pages() }),
      settingsPanel(in.model, in.platform, in.modals,
          { .content = &settingsContent, .releaseMemory = {}, .taskbarFrames = [&bar = taskbar] {
               // The lambda refers to the member itself, not to its present value, so it sees the
               // taskbar once the layer above has set it. Until then it returns an empty list. The
               // member is declared before settingsPanel, so even a call from the panel's
               // constructor would read null and not an uninitialised pointer.
               return bar ? bar->barFrames() : QList<QRect>();
           } })
{ }

// Runs inside the constructor's initializer list, after packageEditor and before settingsParts. It
// may therefore use below_ and packageEditor but nothing declared after them. That is why the
// Application card is supplied as a callback: applicationCardServices() uses settingsParts, which
// does not exist yet at this point.
SettingsWindowParts::Services SettingsWindowLayer::settingsPartsServices(InstallLayer& install)
{
    const CompositionInputs& in = below_.in;
    CoreLayer& core = below_.core;
    DesktopLayer& desktop = below_.desktop;
    PackagesLayer& packageParts = below_.packageParts;
    ViewsLayer& views = below_.views;
    // Two entries differ in when they are worked out. applicationCard builds its services anew at
    // each call, for the model passed to it, while settingsTabSheets() is evaluated once, right
    // here.
    return { .model = in.model,
        .platform = in.platform,
        .alerts = in.alerts,
        .modals = in.modals,
        .requests = in.requests,
        .tracking = core.tracking,
        .workspaces = desktop.workspaces,
        .launchers = desktop.launchers,
        .launchList = views.launchList,
        .entries = views.launchEntries,
        .actions = views.launchListActions,
        .transfer = views.launchListTransfer,
        .prompts = views.launchPrompts,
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
        .contactLinks = install.contactLinks,
        .taskCommands = views.taskCommands,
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
        .iconPicker = views.iconPicker,
        .backgroundImages = views.backgroundImages,
        .presetImages = packageParts.presetImages,
        .versionText = displayVersionText(),
        .applicationCard = [this](AppModel& m) { return applicationCardServices(m); },
        .sheets = settingsTabSheets(),
        .showPresetsChooser
        = [&chooser = views.presetsChooser] { chooser.showApplicationPresetsChooser(true); } };
}

// Must not be called before construction is complete, because it takes the uninstall action from
// settingsParts. The callbacks it returns hold the model and the platform by reference, so both
// have to live as long as the card that keeps them.
settings::ApplicationCardServices SettingsWindowLayer::applicationCardServices(AppModel& windowModel)
{
    platform::Platform& platform = below_.in.platform;
    shell::Requests& requests = below_.in.requests;
    CoreLayer& core = below_.core;
    PackagesLayer& packageParts = below_.packageParts;
    // Copied by value into both restore lambdas below, because this local is gone by the time the
    // dialog calls back.
    const install::InstallRecord::Identity identity { platform.paths,
        QString::fromLatin1(build::bundleIdentifier), std::nullopt, {} };
    const QString executable = platform.processes.ownExecutable();
    // canonicalFilePath() follows symbolic links and returns an empty string if the file does not
    // exist. With a link /a/app that points to /b/app, the card is given /b/app; if nothing can be
    // resolved, applicationPath falls back to the path as the system reported it. The login
    // callback uses the unresolved path.
    const QString resolved = QFileInfo(executable).canonicalFilePath();
    return { .model = windowModel,
        .requests = requests,
        .alerts = below_.in.alerts,
        .loginItems = platform.loginItems,
        .qpak = &packageParts.qpakRegistration,
        .setOpenAtLogin =
            [&platform, &defaults = below_.in.ownDefaults(), executable](bool enabled) {
                // A short-lived InstalledCopies is made for this one change, and its result goes
                // straight back to the card. The defaults were looked up once, when the services
                // were gathered, and the executable path is a copy.
                return install::InstalledCopies(platform, defaults, executable).changeOpenAtLogin(enabled);
            },
        .applicationPath = resolved.isEmpty() ? executable : resolved,
        .restoreDefaults =
            [&packageParts, &host = below_.desktop.colorsHost, &windowModel, identity] {
                // The click merely opens the dialog. The installed taskbar preset is put back by
                // the inner callback, which the dialog receives and calls in its own time, hence
                // the second copy of the identity.
                packageParts.restoreDefaults.showRestoreDefaultsDialog([&host, &windowModel, identity] {
                    settings::restoreInstalledTaskbarPreset(
                        { .model = windowModel, .identity = identity, .host = host });
                });
            },
        .startUninstall = settingsParts.uninstall(),
        .tracking = &core.tracking,
        .scripting = &platform.scripting,
        .presets = { .model = windowModel,
            .scheduler = platform.scheduler,
            .requests = requests,
            .tiles = presetTiles_ } };
}

// The identity is built from the same values as in applicationCardServices(), so the tiles and the
// restore action refer to the same install record. The record is consulted on each call and the
// result is not kept here.
std::optional<QString> SettingsWindowLayer::PresetTilesOfTheWindow::installedProfile() const
{
    const install::InstallRecord::Identity identity { below_.in.platform.paths,
        QString::fromLatin1(build::bundleIdentifier), std::nullopt, {} };
    return install::InstallRecord::installedTaskbarProfile(identity);
}

settings::SettingsPresetPreviewCache::Renderer
SettingsWindowLayer::PresetTilesOfTheWindow::previewRenderer() const
{
    return settings::presetThumbnailRenderer(below_.packageParts.presetImages);
}

// No stored image for this slot gives a null QImage and not an error, so callers tell the two
// cases apart with isNull().
QImage SettingsWindowLayer::PresetTilesOfTheWindow::currentLookBackground() const
{
    return below_.core.tracking.appIcons()
        .customIcons()
        .themeIconImage(QStringLiteral("taskbarBackgroundImage"))
        .value_or(QImage());
}

QImage SettingsWindowLayer::PresetTilesOfTheWindow::startButtonImage() const
{
    return below_.core.startButtonFaces.startButtonDisplayImage();
}

void SettingsWindowLayer::PresetTilesOfTheWindow::showPresetsChooser(bool flashPresetList)
{
    below_.views.presetsChooser.showApplicationPresetsChooser(flashPresetList);
}

void SettingsWindowLayer::PresetTilesOfTheWindow::showPresetQuickPick()
{
    below_.views.presetQuickPick.showPresetQuickPickMenu();
}

void SettingsWindowLayer::PresetTilesOfTheWindow::openIconsPage()
{
    settings::openApplicationIconsWindowColors(below_.views.launchList, below_.in.requests);
}

// The callback is moved into the picker, which decides when to call it. Its argument is optional,
// so it has to cope with receiving no color name.
void SettingsWindowLayer::PresetTilesOfTheWindow::pickColor(
    const QString& initialName, std::function<void(const std::optional<QString>&)> apply)
{
    below_.views.colorPicker.present(initialName, std::move(apply));
}

// The outcome of the export is dropped, since the tile interface returns nothing; the tile cannot
// tell whether a preset was written.
void SettingsWindowLayer::PresetTilesOfTheWindow::exportTaskbarPreset(const QString& offeredName)
{
    (void)below_.packageParts.presetExport.exportTaskbarPreset(offeredName, false);
}

// The button works on the same import commands that the package editor was given. The result is
// true in every case, because attaching has no failure path here.
bool SettingsWindowLayer::PresetTilesOfTheWindow::attachImportButton(QWidget& square)
{
    packages::DezeIconPackImportButton::attach(below_.packageParts.packageImportCommands, square);
    return true;
}

// Reached from the constructor through settingsPartsServices(), so it may rely on below_ but not
// on later members. The three empty entries get no sheet from here. The magnification and
// animation sheets are tied to the composition's model at this moment, unlike the Application
// card, which is given a model at each call.
settings::SettingsTabSheets SettingsWindowLayer::settingsTabSheets()
{
    AppModel& model = below_.in.model;
    // The Start Menu's content is made before this layer; its sheet is asked for when a card opens it.
    return { .specificApps = {},
        .appFolderBehavior
        = [&assembly = below_.views.startMenuContent](std::function<void()> close,
              QWidget* parent) { return assembly.appButtonsBehaviorSheet(std::move(close), parent); },
        .magnification = TaskbarMagnificationSettingsView::sheet(model),
        .animation = panels::ScaleFadeAnimationSettingsView::sheet(model),
        .mediaArea = {},
        .quicklyLaunchMethods = {} };
}

} // namespace deze::app

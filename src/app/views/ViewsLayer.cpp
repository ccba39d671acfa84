/*
 * Builds the objects behind the program's windows and menus from the composition inputs and the
 * core, desktop and packages layers, and hands them to each other, largely in the constructor's
 * initialiser list. The helpers at the top wrap objects as plain functions, so that the swell, the
 * preset catalogue, the presets chooser and the Start Menu content can ask for something without
 * holding the object that answers. Several of these functions capture references, so what they
 * point to must live as long as the function can be called. The constructor's body then connects
 * tracking to the swell.
 */
#include "app/views/ViewsLayer.h"

#include "app/RuntimeIssues.h"
#include "app/VersionText.h"
#include "app/views/CoreLayer.h"
#include "app/views/DesktopLayer.h"
#include "app/views/PackagesLayer.h"
#include "launchers/StartFavorites.h"
#include "model/AppModel.h"
#include "platform/InstalledApplications.h"
#include "platform/Paths.h"
#include "shell/views/TaskbarInputPanel.h"
#include "taskbar/effects/views/BulkCloseMenuBuilder.h"
#include "taskbar/taskrow/views/WorkspacePopupPanel.h"
#include "tracking/icons/AppIcons.h"
#include "tracking/utilities/Periphery.h"

namespace deze::app {

namespace {
// A taskbar panel lets clicks through outside its regions; only an asked-for ignore counts.
bool panelIgnoresAllInput(const QWidget& window)
{
    // The cast gives null for a window of another kind, which then counts as taking input.
    const auto* panel = qobject_cast<const shell::TaskbarInputPanel*>(&window);
    return panel && panel->requestedIgnore();
}

// Tells the swell whether the main taskbar's region of this window meets the rectangle. A window
// that isn't a taskbar panel has no such region and answers false, whatever the rectangle.
bool mainTaskbarCovers(const QWidget& window, const QRectF& rect)
{
    const auto* panel = qobject_cast<const shell::TaskbarInputPanel*>(&window);
    return panel && panel->mainTaskbarRegionIntersects(rect);
}

// What a preset packaged with the program changes, line by line.
settings::PresetCatalogue::EmbeddedLines embeddedChangeLines(packages::EmbeddedPresets& presets)
{
    // Holds a reference to the presets and looks the lines up at each call, so the presets must
    // outlive the catalogue that keeps this function. The one name serves as both arguments.
    return [&presets](const QString& name) { return presets.embeddedPresetChangeLines(name, name); };
}

// The Start Menu's Running list closes the ticked processes as the bar's bulk close does.
std::function<void(QMenu&, const PidSet&)> bulkCloseEntries(ComponentTaskCommands& commands)
{
    // The process set arrives with each call, so the menu is filled for the processes ticked at
    // that moment. Only the commands are captured, by reference.
    return [&commands](
               QMenu& menu, const PidSet& processes) { addBulkCloseMenu(menu, commands, processes, true); };
}

// A preset packaged with the program shows its background picture, when it has one, as its preview.
std::function<std::optional<QImage>(const QString&)> embeddedPreviewImages(packages::EmbeddedPresets& presets)
{
    // The return type is spelled out because the two returns needn't have the same type: one is
    // std::nullopt, the other the image found.
    return [&presets](const QString& name) -> std::optional<QImage> {
        const auto image = presets.embeddedPresetBackgroundImage(name);
        // A missing picture and a null QImage both become nullopt, so the chooser has one test for
        // "no preview" and is never handed an image without pixels.
        if (!image || image->isNull())
            return std::nullopt;
        return image;
    };
}
} // namespace

// Members are built in the order the class declares them, whatever the order of this list. Passing
// a reference to a later member is only sound while nobody uses it yet, but launchList.state() is
// called right here, so launchList must be declared before help. The same care is due when moving
// launchEntries, which three later objects receive, or swell, which swellSwitch and taskButtons
// receive. The small lambdas put work off: the popup is looked up when it is to be closed, the
// icon size is read at each request, and the favorites file's write result is dropped.
ViewsLayer::ViewsLayer(
    const CompositionInputs& in, CoreLayer& core, DesktopLayer& desktop, PackagesLayer& packageParts)
    : taskCommands(in.model, core.tracking, desktop.workspaces, desktop.workspaces.windowOperations(),
        desktop.appColors, &in.alerts),
      startMenuRunning(in.model, in.platform, core.tracking, desktop.workspaces),
      swell(in.model, in.platform,
          { .ignoresAllInput = panelIgnoresAllInput, .mainTaskbarCovers = mainTaskbarCovers }),
      swellSwitch(in.model, swell),
      taskButtons(in.model, in.platform, taskCommands, in.requests, colorPicker, &in.alerts, &swell),
      workspacePopupClose { [&buttons = taskButtons] { buttons.workspacePopup().closePanel(); } },
      launchList(in.model, in.requests),
      help(launchList.state(), in.modals, in.requests, in.platform.scheduler),
      customLauncherWindow({ in.model, desktop.launchers.customLaunchers(), packageParts.fileDialogs,
                               core.tracking.appIcons() },
          in.modals),
      presetCatalogue(embeddedChangeLines(packageParts.embeddedPresets)),
      applicationPresets({ .model = in.model,
          .alerts = in.alerts,
          .appColors = desktop.appColors,
          .colorsHost = desktop.colorsHost,
          .customIcons = core.tracking.appIcons().customIcons(),
          .blueImages = packageParts.blueTaskbarImages,
          .embeddedPresets = packageParts.embeddedPresets,
          .writeFavoritesLayoutFile
          = [&favorites = desktop.launchers.favorites()] { (void)favorites.writeFavoritesLayoutFile(); },
          .installIdentity
          = { in.platform.paths, QString::fromLatin1(build::bundleIdentifier), std::nullopt, {} } }),
      presetPackageOperations(
          { in.alerts, packageParts.fileDialogs, packageParts.packageImport, in.platform.paths, in.model }),
      presetsChooser({ .model = in.model,
          .scheduler = in.platform.scheduler,
          .dialogs = in.dialogs,
          .catalogue = presetCatalogue,
          .applier = applicationPresets,
          .operations = presetPackageOperations,
          .packages = packageParts.presetPackages,
          .presetSettings = packageParts.presetSettings,
          .presetExport = packageParts.presetExport,
          .importCommands = packageParts.packageImportCommands,
          .customIcons = core.tracking.appIcons().customIcons(),
          .presetImages = packageParts.presetImages,
          .embeddedPreviewImage = embeddedPreviewImages(packageParts.embeddedPresets) }),
      presetQuickPick({ packageParts.presetPackages, packageParts.packageImportCommands,
          presetPackageOperations, applicationPresets, presetsChooser }),
      launchPrompts(in.alerts, packageParts.fileDialogs, in.platform.clock, in.platform.paths),
      launchEntries(in.model, in.platform, core.tracking, desktop.launchers, launchPrompts),
      launchListActions(in.model, desktop.launchers, launchEntries, in.alerts),
      launchListTransfer(in.model, desktop.launchers, core.tracking.periphery().opening, in.alerts,
          packageParts.fileDialogs, in.platform.paths, in.platform.clock),
      customCommands({ .model = in.model,
          .platform = in.platform,
          .alerts = in.alerts,
          .requests = in.requests,
          .fileDialogs = packageParts.fileDialogs,
          .tracking = core.tracking,
          .windows = desktop.workspaces.windowOperations(),
          .reportIssue = in.runtimeIssues.reporter(QStringLiteral("Custom Commands")) }),
      applicationCatalogue(in.platform.installedApplications,
          startmenu::ApplicationCatalogue::IconNaming {
              in.platform.iconFiles, [&icons = core.tracking.appIcons()] { return icons.iconPixelSize(); } }),
      colorsPageHost({ .model = in.model,
          .workspace = in.platform.workspace,
          .tracking = core.tracking,
          .launchers = desktop.launchers,
          .commands = customCommands,
          .catalogue = applicationCatalogue,
          .iconPackImport = packageParts.iconPackImport,
          .imports = packageParts.packageImportCommands,
          .exportSheet = packageParts.iconPackExportSheet,
          .launchEntries = launchEntries,
          .opening = core.tracking.periphery().opening,
          .requests = in.requests }),
      colorsPageRows({ .model = in.model,
          .customIcons = core.tracking.appIcons().customIcons(),
          .colors = desktop.appColors,
          .startButtonFaces = core.startButtonFaces,
          .workspace = in.platform.workspace,
          .host = colorsPageHost }),
      iconImages(packageParts.fileDialogs, in.platform.paths.pictures(), {}, &in.alerts),
      backgroundImages(in.alerts, packageParts.fileDialogs),
      iconPicker(in.alerts, iconImages),
      startMenuContent({ .model = in.model,
          .platform = in.platform,
          .alerts = in.alerts,
          .requests = in.requests,
          .tracking = core.tracking,
          .workspaces = desktop.workspaces,
          .launchers = desktop.launchers,
          .lists = launchEntries,
          .running = startMenuRunning,
          .versionText = displayVersionText(),
          .startButtonFaces = &core.startButtonFaces,
          .fillBulkCloseMenu = bulkCloseEntries(taskCommands),
          .commands = customCommands,
          .catalogue = applicationCatalogue })
{
    // Made in the body, when both ends exist. Tracking needs to know nothing of the swell: it
    // emits the signal and the coordinator schedules its own update. As swell is the receiver, Qt
    // drops the connection when it is destroyed, so a later signal from tracking can't reach a
    // dead object.
    QObject::connect(&core.tracking, &tracking::Tracking::swellUpdateRequested, &swell,
        &TaskbarSwellCoordinator::scheduleUpdate);
}

} // namespace deze::app

/*
 * Builds the parts that save, load, import and export icon packs and presets, along with the
 * Homebrew commands and catalogue. Icon packs and preset settings come first, and the preset
 * packages combine them. The import, export and embedded preset parts then work through those same
 * objects, so a pack or preset arriving by different ways ends in shared stores. The layer also
 * reaches down for custom icons, application colours, start button faces and launcher favorites.
 */
#include "app/views/PackagesLayer.h"

#include "app/RuntimeIssues.h"
#include "app/views/CompositionInputs.h"
#include "app/views/CoreLayer.h"
#include "app/views/DesktopLayer.h"
#include "launchers/StartFavorites.h"
#include "model/AppModel.h"
#include "platform/Paths.h"
#include "platform/Processes.h"
#include "platform/SystemInfo.h"
#include "tools/console/DezeCommandConsole.h"
#include "tracking/icons/AppIcons.h"
#include "tracking/icons/IconPackQuestions.h"

#include <QRandomGenerator>

namespace deze::app {

namespace {
// Turns the answer of tracking's question into the choice type the icon packs expect, so that the
// appearance code need not know the tracking enum.
appearance::IconPackConflictChoice confirmIconPackOverwrite(shell::Alerts& alerts, const QString& name)
{
    // The tracking:: qualifier matters: this function has the same name and parameters, and an
    // unqualified call would call itself without end.
    switch (tracking::confirmIconPackOverwrite(alerts, name)) {
    case tracking::IconPackOverwriteAnswer::useInstalled:
        return appearance::IconPackConflictChoice::useInstalled;
    case tracking::IconPackOverwriteAnswer::overwrite:
        return appearance::IconPackConflictChoice::overwrite;
    case tracking::IconPackOverwriteAnswer::cancel:
        // Leaves the switch for the shared return below. With no default label, compilers that
        // check enum switches can point out an answer added later.
        break;
    }
    // Cancel is also the result for a value that matches no case, so an unknown answer never
    // overwrites an installed pack.
    return appearance::IconPackConflictChoice::cancel;
}
} // namespace

// fileDialogs and blueTaskbarImages have no entry here and are default-built; both have to be
// declared ahead of the members that use them. Order also matters for iconPackImport, which calls
// presetPackages.presetsFolder() while being built and so needs a finished presetPackages. The
// Homebrew candidates are worked out once, from the home folder and PATH as they are at that
// moment; a later change of PATH does not reach them. The result of writing the favorites layout
// file is dropped on purpose by the void cast, so presetSettings does not learn of a failure.
PackagesLayer::PackagesLayer(const CompositionInputs& in, CoreLayer& core, DesktopLayer& desktop)
    : iconPackArchive(in.model, in.alerts, QString::fromLatin1(build::version)),
      iconPacks({ .model = in.model,
          .customIcons = core.tracking.appIcons().customIcons(),
          .host = desktop.colorsHost,
          .clock = in.platform.clock,
          .archive = &iconPackArchive,
          .confirmOverwrite
          = [&alerts = in.alerts](const QString& name) { return confirmIconPackOverwrite(alerts, name); },
          .ownBundleIdentifier = QString::fromLatin1(build::bundleIdentifier),
          .version = QString::fromLatin1(build::version),
          .alerts = &in.alerts }),
      presetSettings({ .model = in.model,
          .paths = in.platform.paths,
          .writeFavoritesLayoutFile
          = [&favorites = desktop.launchers.favorites()] { (void)favorites.writeFavoritesLayoutFile(); },
          .bundleIdentifier = QString::fromLatin1(build::bundleIdentifier) }),
      presetPackages({ .model = in.model,
          .paths = in.platform.paths,
          .clock = in.platform.clock,
          .alerts = in.alerts,
          .iconPacks = iconPacks,
          .customIcons = core.tracking.appIcons().customIcons(),
          .presetSettings = presetSettings,
          .version = QString::fromLatin1(build::version) }),
      brewCommands({ .defaults = in.model.defaultsDomain(),
          .paths = in.platform.paths,
          .clock = in.platform.clock,
          .alerts = in.alerts,
          .fileDialogs = fileDialogs,
          .reportIssue = in.runtimeIssues.reporter(QStringLiteral("Homebrew Commands")) }),
      homebrew({ .processes = in.platform.processes,
          .paths = in.platform.paths,
          .shell = tools::DezeCommandConsole::defaultShell(),
          .brewCandidates = tools::BrewCatalogue::standardCandidates(
              in.platform.paths.home(), in.platform.processes.environment().value(QStringLiteral("PATH"))),
          .macCommandLineTools = in.platform.systemInfo.hasFeature(platform::DesktopFeature::MacCommands) }),
      presetExport({ in.alerts, fileDialogs, presetPackages, presetSettings }),
      packageDetailsPresenter(&in.platform.panelWindows),
      presetImages(
          [&images = blueTaskbarImages](const QString& name) { return images.backgroundImageNamed(name); }),
      packagePreviews(blueTaskbarImages),
      iconPackImport({ in.alerts, fileDialogs, iconPacks, presetPackages.presetsFolder() }),
      packageImport({ .alerts = in.alerts,
          .packages = presetPackages,
          .settings = presetSettings,
          .iconPackImport = iconPackImport,
          .detailsPresenter = packageDetailsPresenter,
          // The system's source, asked only when a package's details are shown: the seeded
          // global generator would be seeded at start for nothing.
          .random = *QRandomGenerator::system(),
          .renderPreview = &packagePreviews,
          .runningVersion = QString::fromLatin1(build::version) }),
      packageImportCommands({ in.alerts, fileDialogs, packageImport }),
      embeddedPresets({ .model = in.model,
          .paths = in.platform.paths,
          .presetSettings = presetSettings,
          .iconPacks = iconPacks }),
      qpakRegistration(
          in.platform.fileTypes, in.platform.paths, in.alerts, QString::fromLatin1(build::bundleIdentifier)),
      restoreDefaults({ .model = in.model,
          .paths = in.platform.paths,
          .alerts = in.alerts,
          .customIcons = core.tracking.appIcons().customIcons(),
          .appColors = desktop.appColors,
          .startButton = core.startButtonFaces,
          .host = desktop.colorsHost }),
      iconPackExportSheet({ in.alerts, fileDialogs, presetPackages, presetSettings })
{ }

} // namespace deze::app

/*
 * Runs a whole package import without a user: the alerts answer themselves, the details panel
 * returns at once and everything is kept in a temporary folder. The desk's members are built from
 * those above them, from the folder and the simulated platform through the model, icons and
 * presets to the import itself, so their order is part of the code. Destruction runs the other
 * way, and the folder is deleted last.
 */
#pragma once

#include "QuietServices.h"
#include "appearance/CustomIcons.h"
#include "appearance/IconPacks.h"
#include "model/AppModel.h"
#include "packages/DezePackageInspectAction.h"
#include "packages/IconPackImport.h"
#include "packages/PackageIconPackArchive.h"
#include "packages/PackageImport.h"
#include "packages/PresetPackages.h"
#include "packages/PresetSettings.h"
#include "platform/Paths.h"
#include "platform/sim/SimPlatform.h"

#include <QRandomGenerator>
#include <QTemporaryDir>

namespace deze::bench {

// Answers the import's questions as a user taking everything would: apply, import both, use the
// icons, keep the own colours, overwrite a pack installed before.
class TakingAlerts final : public shell::Alerts {
public:
    // Alerts are told apart by their message text alone. An alert whose wording matches none of
    // the cases gets the first button, so a changed title can silently send the import down
    // another path.
    shell::AlertAnswer presentTaskbarAlert(const shell::Alert& alert, double) override
    {
        // The first button is returned with three flags, the first two on and the last off; their
        // order has to match that of the options in the alert.
        if (alert.messageText == QLatin1String("Import Deze Package"))
            return { shell::alertFirstButton, { true, true, false }, {} };
        if (alert.messageText == QLatin1String("Apply the package colors?"))
            return { shell::alertSecondButton, {}, {} };
        // Only the ending is compared because the text starts with a varying name, as in "Combined
        // already exists".
        if (alert.messageText.endsWith(QLatin1String(" already exists")))
            return { shell::alertSecondButton, {}, {} };
        return { shell::alertFirstButton, {}, {} };
    }
    void showBanner(const QString&, const QString&, double) override { }
    void presentNoticeModal(const QString&, const QString&, int, int) override { }
    // The caller gets a null progress object and must do its work without one.
    std::unique_ptr<shell::WorkProgress> showProgress(const QString&) override { return nullptr; }
};

// Returns without opening anything, so a details panel can't hold up the import.
class NoPackageDetails final : public packages::PackageDetailsPresenter {
public:
    void runPackageDetails(const packages::DezePackageDetails&, const std::optional<QRect>&) override { }
};

// The package import with all it works through, on a simulated desktop of its own.
struct PackageImportDesk {
    QTemporaryDir dir;
    sim::SimPlatform sim { dir.path() };
    AppModel model { sim.platform() };
    TakingAlerts alerts;
    NoFileDialogs dialogs;
    QuietColorsHost host;
    NoPackageDetails panel;
    // A fixed seed, so each new desk hands the import the same random sequence.
    QRandomGenerator random { 3 };
    QString support = sim.platform().paths.applicationSupport();
    appearance::CustomIcons icons { { model, alerts, support, {} } };
    // Has to precede packs, which is given a pointer to it.
    packages::PackageIconPackArchive archive { model, alerts, QStringLiteral("0.1") };
    // Here an existing pack is overwritten by a callback, beside the answer TakingAlerts gives to
    // an "already exists" alert; both need to agree for repeated imports to go through.
    appearance::IconPacks packs { { .model = model,
        .customIcons = icons,
        .host = host,
        .clock = sim.platform().clock,
        .archive = &archive,
        .confirmOverwrite = [](const QString&) { return appearance::IconPackConflictChoice::overwrite; },
        .ownBundleIdentifier = QStringLiteral("com.dezesoftware.deze"),
        .version = QStringLiteral("0.1") } };
    packages::PresetSettings settings { { .model = model,
        .paths = sim.platform().paths,
        .writeFavoritesLayoutFile = {},
        .bundleIdentifier = QStringLiteral("com.dezesoftware.deze") } };
    packages::PresetPackages packages { { .model = model,
        .paths = sim.platform().paths,
        .clock = sim.platform().clock,
        .alerts = alerts,
        .iconPacks = packs,
        .customIcons = icons,
        .presetSettings = settings,
        .version = QStringLiteral("0.1") } };
    // Calls presetsFolder() while the desk is still being constructed, which works only because
    // packages is already complete.
    packages::IconPackImport iconPackImport { { alerts, dialogs, packs, packages.presetsFolder() } };
    // Last of all, as it ties together the alerts, packages, settings and icon import above. The
    // preview renderer is left empty.
    packages::PackageImport import { { .alerts = alerts,
        .packages = packages,
        .settings = settings,
        .iconPackImport = iconPackImport,
        .detailsPresenter = panel,
        .random = random,
        .renderPreview = {},
        .runningVersion = QStringLiteral("0.1") } };
};

} // namespace deze::bench

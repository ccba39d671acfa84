#pragma once

#include "QuietServices.h"
#include "appearance/CustomIcons.h"
#include "model/AppModel.h"
#include "packages/PresetSettings.h"
#include "packages/editor/DezePackageDocument.h"
#include "platform/sim/SimPlatform.h"
#include "startmenu/ApplicationCatalogue.h"

#include <QTemporaryDir>

namespace deze::bench {

// What a package document needs, on a simulated desktop in a home of its own that no question
// and no file panel leaves.
struct PackageEditorDesk {
    QTemporaryDir home;
    sim::SimPlatform sim { home.path() };
    AppModel model { sim.platform() };
    ClosedAlerts alerts;
    QuietRequests requests;
    NoFileDialogs panels;
    appearance::CustomIcons icons { { model, alerts, sim.platform().paths.applicationSupport(), {} } };
    packages::PresetSettings settings { { .model = model,
        .paths = sim.platform().paths,
        .requests = requests,
        .writeFavoritesLayoutFile = {},
        .bundleIdentifier = QStringLiteral("com.dezesoftware.deze") } };
    // The program's one catalogue of installed applications, over the simulated ones.
    startmenu::ApplicationCatalogue applications { sim.platform().installedApplications };

    packages::DezePackageDocument::Services documentServices()
    {
        return { .model = model,
            .paths = sim.platform().paths,
            .workspace = sim.platform().workspace,
            .iconFiles = sim.platform().iconFiles,
            .alerts = alerts,
            .fileDialogs = panels,
            .requests = requests,
            .customIcons = icons,
            .presetSettings = settings,
            .applications = applications,
            .version = QStringLiteral("3.1") };
    }
};

} // namespace deze::bench

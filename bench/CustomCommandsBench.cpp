/*
 * Measures the custom commands of the start menu: loading the stored list, opening the popup,
 * collecting URL schemes from application entries and rebuilding the manager page. Commands writes
 * a generated list through the real store, so the benchmarks that use it read commands back as
 * stored data. Widgets are built, sized and rendered into an image inside the loops, which makes
 * their construction and destruction part of the result. The scheme scan needs no stored commands
 * and works on its own folder of desktop files.
 */
#include "BuildConfig.h"
#include "QuietServices.h"
#include "model/AppModel.h"
#include "platform/Defaults.h"
#include "platform/linux/XdgInstalledApplications.h"
#include "platform/sim/SimPlatform.h"
#include "startmenu/commands/CommandAdministrator.h"
#include "startmenu/commands/CommandEditingFlows.h"
#include "startmenu/commands/CommandReports.h"
#include "startmenu/commands/CommandTransfer.h"
#include "startmenu/commands/CommandValueEditors.h"
#include "startmenu/commands/UrlSchemeDiscovery.h"
#include "startmenu/commands/CustomCommandKeys.h"
#include "startmenu/commands/SavedCommandStore.h"
#include "startmenu/commands/views/CustomCommandsManager.h"
#include "startmenu/commands/views/StartMenuCustomCommandsPopup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace deze;
using namespace Qt::StringLiterals;

namespace {

// A simulated platform with a store that already holds commands. The store is declared last
// because it is built from the model and the platform above it.
struct Commands {
    QTemporaryDir dir;
    sim::SimPlatform sim { dir.path() };
    AppModel model { sim.platform() };
    startmenu::SavedCommandStore store { { model, sim.paths, sim.clock, {} } };

    // `count` commands, every tenth a submenu of three, stored as a later start finds them.
    explicit Commands(int count)
    {
        startmenu::SavedCommandList list;
        for (int i = 0; i < count; ++i) {
            StartMenuSavedCommand c { .id = QUuid::createUuid(),
                .name = u"Command %1"_s.arg(i),
                .type = u"Terminal Command / Shell Script"_s,
                .value = u"echo %1"_s.arg(i) };
            // Commands 0, 10, 20 and so on become submenus. A count of 500 gives 50 submenus with
            // 150 children, 650 records in all; a count of 4 gives one submenu, so 7 records.
            if (i % 10 == 0) {
                c.type = u"Submenu"_s;
                // The children need a list of their own before the loop below can append to it.
                c.children = startmenu::SavedCommandList {};
                for (int k = 0; k < 3; ++k)
                    c.children->append({ .id = QUuid::createUuid(),
                        .name = u"child"_s,
                        .type = u"Website"_s,
                        .value = u"example.com"_s });
            }
            list.append(c);
        }
        // These flags are set before the list is saved, so a later load finds those steps already
        // marked as done and the list keeps the size asked for.
        auto& domain = model.defaultsDomain();
        for (auto key : { startmenu::commandkeys::managePlaceholderSeeded,
                 startmenu::commandkeys::screenshotSeeded, startmenu::commandkeys::finderOptionsSeeded,
                 startmenu::commandkeys::finderOptionsLibrary, startmenu::commandkeys::mouseAfterFinder })
            (void)domain.setValue(key, true);
        store.saveStartMenuSavedCommands(list);
    }
};

// Every reader loads the list afresh: what one reading of 500 stored commands costs.
void Load500(benchmark::State& state)
{
    Commands commands(500);
    for (auto _ : state)
        benchmark::DoNotOptimize(commands.store.loadStartMenuSavedCommands());
}
BENCHMARK(Load500)->Unit(benchmark::kMicrosecond);

// A click on the Custom button up to the painted popup: the list loaded, the popup built, laid
// out and painted once, for the first start's list and for 500 commands.
void ClickToPaintedPopup(benchmark::State& state)
{
    // The argument is 4 or 500, from the registration below.
    Commands commands(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // The list is loaded inside the loop on purpose, since a click pays for that reading too.
        startmenu::StartMenuCustomCommandsPopup popup(commands.model, commands.model.defaultsDomain(),
            commands.store.loadStartMenuSavedCommands(), nullptr, nullptr);
        // The size hint depends on the commands shown, so image and popup both take it and the
        // painting covers the whole popup.
        QImage target(popup.sizeHint(), QImage::Format_ARGB32_Premultiplied);
        popup.resize(popup.sizeHint());
        popup.render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(ClickToPaintedPopup)->Arg(4)->Arg(500)->Unit(benchmark::kMillisecond);

// The URL scheme list of the "URL Scheme" editor over 2,000 application entries in nested
// folders, each declaring two schemes among other types.
void SchemeScan2000(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + u"/applications"_s;
    for (int i = 0; i < 2000; ++i) {
        // Spreads the files over 20 vendor folders, 100 in each.
        const QString path = folder + u"/vendor%1/app%2.desktop"_s.arg(i % 20).arg(i);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        (void)file.open(QIODevice::WriteOnly);
        // One arg call replaces every %1, and %u stays as it is because only a percent sign
        // followed by a digit marks a place. Entry 123 declares app123 and Shared23, so the scan
        // meets 2,000 schemes that occur once and 50 that are each declared by 40 entries.
        file.write(u"[Desktop Entry]\nType=Application\nName=App %1\nExec=app%1 %u\nMimeType=text/plain;"
                   "x-scheme-handler/app%1;x-scheme-handler/Shared%2;image/png;\n"_s.arg(i)
                       .arg(i % 50)
                       .toUtf8());
    }
    native::XdgInstalledApplications applications({ folder }, QString());
    for (auto _ : state)
        benchmark::DoNotOptimize(startmenu::installedURLSchemes(applications));
}
BENCHMARK(SchemeScan2000)->Unit(benchmark::kMillisecond);

// The Commands tab's page built anew, as a change of the commands revision does, with 200
// commands, laid out and painted once.
void ManagerRebuild200(benchmark::State& state)
{
    Commands commands(200);
    bench::ClosedAlerts alerts;
    bench::QuietRequests requests;
    bench::NoFileDialogs files;
    auto& defaults = commands.model.defaultsDomain();
    // The helpers are made once, outside the timing, and in this order: reports goes into editors
    // and transfer, and editors goes into flows. They are declared before the page, so they
    // outlive each one made in the loop.
    startmenu::CommandReports reports(alerts, requests);
    startmenu::CommandAdministrator administrator(defaults, commands.sim.processes, commands.dir.path());
    startmenu::CommandValueEditors editors({ defaults, commands.store, alerts, files,
        commands.sim.installedApplications, commands.sim.processes, commands.sim.paths, reports });
    startmenu::CommandEditingFlows flows({ commands.sim.platform().scheduler, commands.store, editors, alerts });
    startmenu::CommandTransfer transfer({ commands.store, alerts, files, reports });
    for (auto _ : state) {
        // A new page per iteration stands for the rebuild. The two callbacks stay empty, as the
        // benchmark only paints the page and triggers no action.
        startmenu::CustomCommandsManager page({ .store = commands.store,
            .flows = flows,
            .transfer = transfer,
            .administrator = administrator,
            .defaults = defaults,
            .scheduler = commands.sim.platform().scheduler,
            .alerts = alerts,
            .requests = requests,
            .bumpRevision = {},
            .close = {} });
        // Resizing comes first because the image below takes its size from the page.
        page.resize(1040, 720);
        QImage target(page.size(), QImage::Format_ARGB32_Premultiplied);
        page.render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(ManagerRebuild200)->Unit(benchmark::kMillisecond);

} // namespace

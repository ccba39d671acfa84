// The Quickly Launch row with 200 entries of the user's own (100 files, 50 web links, 50 new-window
// launchers) besides the built-in ones: served from its cache, rebuilt after a change (icons
// already drawn), and built the first time by a fresh component with emptied icon caches. And the
// combined list of those entries with 500 favorites.
#include "BuildConfig.h"
#include "QuietServices.h"
#include "launchers/Launchers.h"
#include "launchers/QuicklyLaunchItems.h"
#include "launchers/StartFavorites.h"
#include "model/AppModel.h"
#include "platform/sim/SimPlatform.h"
#include "settings/launchlist/LaunchEntries.h"
#include "settings/launchlist/LaunchPrompts.h"
#include "startmenu/FavoritesTree.h"
#include "tracking/Tracking.h"
#include "tracking/icons/AppIcons.h"
#include "workspaces/Workspaces.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace deze;
using bench::ClosedAlerts;
using bench::NoCloseResults;
using bench::NoFolderMenus;
using bench::QuietRequests;

namespace {

struct Row {
    // Order matters: tracking is built on the model, workspaces on both, and make() dereferences
    // all three. The launcher settings go into the model before make(), so the component finds its
    // 200 entries from the start.
    Row()
    {
        model = std::make_unique<AppModel>(sim.platform());
        tracking = std::make_unique<tracking::Tracking>(
            *model, sim.platform(), alerts, requests, [](const tracking::RuntimeIssue&) {});
        workspaces
            = std::make_unique<workspaces::Workspaces>(*model, sim.platform(), *tracking, alerts, presenter);
        QStringList paths;
        // Opening a file for writing does not create its parent directory, so this has to exist
        // before the loop.
        QDir().mkpath(home.path() + QStringLiteral("/files"));
        for (int i = 0; i < 100; ++i) {
            const QString path = home.path() + QStringLiteral("/files/file%1.txt").arg(i);
            // Opening for writing creates an empty file, closed again at the end of the pass. The
            // result is ignored, so the path joins the list either way.
            QFile file(path);
            (void)file.open(QIODevice::WriteOnly);
            paths.append(path);
        }
        QList<CustomWebLauncher> web;
        QList<CustomNewWindowLauncher> windows;
        for (int i = 0; i < 50; ++i) {
            // The last field is a single letter that cycles through the alphabet: i = 25 gives Z,
            // i = 26 starts again at A, and the last link, i = 49, gets X (49 % 26 = 23).
            web.append({ QStringLiteral("w%1").arg(i), QStringLiteral("Link %1").arg(i),
                QStringLiteral("https://example.org/%1").arg(i), QString(QChar(u'A' + i % 26)) });
            CustomNewWindowLauncher launcher;
            launcher.id = QStringLiteral("n%1").arg(i);
            launcher.name = QStringLiteral("Window %1").arg(i);
            // Reuses the first 50 of the 100 file paths, so n0 points at file0.txt and n49 at
            // file49.txt. This loop must not run past the number of paths.
            launcher.applicationPath = paths[i];
            windows.append(launcher);
        }
        model->set(setting::customQuicklyLaunchPaths, paths);
        model->set(setting::customWebLaunchers, web);
        model->set(setting::customNewWindowLaunchers, windows);
        launchers = make();
    }

    // Returns a new component on the same model, tracking and services without touching the
    // launchers member. The cold benchmark relies on this to start over without rebuilding the
    // rest of the fixture.
    std::unique_ptr<launchers::Launchers> make()
    {
        return std::make_unique<launchers::Launchers>(
            *model, sim.platform(), *tracking, workspaces->windowOperations(), alerts, requests, folderMenu);
    }

    // Members are built from top to bottom and destroyed in reverse. The directory must therefore
    // come before the platform that takes its path, and each component after what it was built on,
    // so that launchers go first and the directory is removed last.
    QTemporaryDir home;
    sim::SimPlatform sim { home.path() };
    ClosedAlerts alerts;
    QuietRequests requests;
    NoFolderMenus folderMenu;
    NoCloseResults presenter;
    std::unique_ptr<AppModel> model;
    std::unique_ptr<tracking::Tracking> tracking;
    std::unique_ptr<workspaces::Workspaces> workspaces;
    std::unique_ptr<launchers::Launchers> launchers;
};

void QuicklyLaunchRowCached(benchmark::State& state)
{
    Row row;
    // This reference belongs to the current launchers object and holds only because this benchmark
    // never replaces it.
    auto& items = row.launchers->items();
    for (auto _ : state)
        benchmark::DoNotOptimize(items.cachedQuicklyLaunchItems().size());
    state.counters["entries"] = static_cast<double>(items.cachedQuicklyLaunchItems().size());
}
BENCHMARK(QuicklyLaunchRowCached)->Unit(benchmark::kMicrosecond);

void QuicklyLaunchRowRebuilt(benchmark::State& state)
{
    Row row;
    auto& items = row.launchers->items();
    for (auto _ : state) {
        // The drop is inside the timed part, so a pass costs the drop plus the rebuild that the
        // next call makes. The icon cache in tracking is not cleared here, which is what sets this
        // apart from the cold case.
        items.dropItemCaches();
        benchmark::DoNotOptimize(items.cachedQuicklyLaunchItems().size());
    }
}
BENCHMARK(QuicklyLaunchRowRebuilt)->Unit(benchmark::kMicrosecond);

void QuicklyLaunchRowCold(benchmark::State& state)
{
    Row row;
    for (auto _ : state) {
        state.PauseTiming();
        // Destroying the old component first keeps two from living on the same model at once: a
        // plain assignment would run make() before releasing the old one. All of this happens with
        // the clock paused, so only the first request for the row is timed.
        row.launchers.reset();
        row.tracking->appIcons().clear();
        row.launchers = row.make();
        state.ResumeTiming();
        // Goes through row.launchers on each pass, since a reference kept from before the loop
        // would dangle after the reset.
        benchmark::DoNotOptimize(row.launchers->items().cachedQuicklyLaunchItems().size());
    }
}
BENCHMARK(QuicklyLaunchRowCold)->Unit(benchmark::kMicrosecond);

// One redraw of the Start Menu's favorites tree: its visible rows and its badged folders, for 1,000
// favorites in 100 open folders, every fifth one badged.
void FavoritesTreeRedraw(benchmark::State& state)
{
    Row row;
    QList<StartFavorite> list;
    QSet<QString> open;
    for (int f = 0; f < 100; ++f) {
        const QString folder = QStringLiteral("favoriteFolder:%1").arg(f);
        // A folder has no parent and its children carry its id in that place. The last field is
        // the position among siblings: f among the folders, i inside one.
        list.append({ folder, QStringLiteral("Folder %1").arg(f), QStringLiteral("favoriteFolder"), QString(),
            std::nullopt, std::nullopt, f });
        // With every folder open no child is hidden, so the tree has 100 folders and 1,000 items
        // to lay out.
        open.insert(folder);
        for (int i = 0; i < 10; ++i)
            list.append(
                { QStringLiteral("path:/f%1/%2").arg(f).arg(i), QStringLiteral("Item %1").arg(f * 10 + i),
                    QStringLiteral("path"), QString(), std::nullopt, folder, i });
    }
    row.model->set(setting::startFavorites, list);
    auto& favorites = row.launchers->favorites();
    // Items are numbered f * 10 + i, so each folder holds exactly two matches: folder 3 has Item
    // 30 and Item 35. Changing the numbering or the digits changes how many folders end up badged.
    const auto badged = [](const StartFavorite& f) { return f.name.endsWith(u'5') || f.name.endsWith(u'0'); };
    // Declared outside the loop so that the counters can report the last pass without computing
    // anything more.
    qsizetype rows = 0;
    qsizetype badgedFolders = 0;
    for (auto _ : state) {
        const auto folders
            = startmenu::FavoritesTree::badgedFavoriteFolderIDs(row.model->startFavorites(), badged);
        const auto nodes
            = startmenu::FavoritesTree::favoritesTreeNodes(favorites.sortedChildrenByParent(), open);
        rows = nodes.size();
        badgedFolders = folders.size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["badgedFolders"] = static_cast<double>(badgedFolders);
}
BENCHMARK(FavoritesTreeRedraw)->Unit(benchmark::kMicrosecond);

// The combined list of the row's 209 entries and 500 favorites: 150 of them stand for entries of the
// row (100 files, 50 links), 350 for files elsewhere, in 50 folders of 7, depth first.
void CombinedListEntries(benchmark::State& state)
{
    Row row;
    bench::NoFileDialogs dialogs;
    settings::LaunchPrompts prompts(row.alerts, dialogs, row.sim.clock, row.sim.paths);
    settings::LaunchEntries entries(*row.model, row.sim.platform(), *row.tracking, *row.launchers, prompts);
    QList<StartFavorite> list;
    // The id is the prefix plus the full path, while the name is only the part after the last
    // slash, such as file7.txt. The full path is repeated in the fourth field.
    for (const QString& path : row.model->customQuicklyLaunchPaths())
        list.append({ QStringLiteral("path:") + path, path.section(u'/', -1), QStringLiteral("path"), path,
            std::nullopt, std::nullopt, std::nullopt });
    // The same launcher appears under two keys: w3 becomes the id ql:web:w3 and the fourth field
    // web:w3.
    for (const auto& web : row.model->customWebLaunchers())
        list.append({ QStringLiteral("ql:web:") + web.id, web.name, QStringLiteral("quicklyLaunch"),
            QStringLiteral("web:") + web.id, std::nullopt, std::nullopt, std::nullopt });
    for (int f = 0; f < 50; ++f) {
        const QString folder = QStringLiteral("favoriteFolder:%1").arg(f);
        list.append({ folder, QStringLiteral("Folder %1").arg(f), QStringLiteral("favoriteFolder"), QString(),
            std::nullopt, std::nullopt, std::nullopt });
        // Six children and the folder itself make the seven, so 50 * 7 = 350, and with the 100
        // files and 50 links the list reaches 500.
        for (int i = 0; i < 6; ++i)
            list.append({ QStringLiteral("path:/elsewhere/%1/%2").arg(f).arg(i),
                QStringLiteral("Item %1").arg(i), QStringLiteral("path"),
                QStringLiteral("/elsewhere/%1/%2").arg(f).arg(i), std::nullopt, folder, std::nullopt });
    }
    row.model->set(setting::startFavorites, list);
    // The entries above were added without positions. The call takes no list, so the favorites
    // must already be in the model.
    row.launchers->favorites().renumberFavoriteOrders();
    qsizetype count = 0;
    for (auto _ : state) {
        count = entries.launchEntries().size();
        benchmark::DoNotOptimize(count);
    }
    state.counters["entries"] = static_cast<double>(count);
    state.counters["favorites"] = static_cast<double>(row.model->startFavorites().size());
}
BENCHMARK(CombinedListEntries)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform plugin while the application object is constructed, so this must be
    // set before it. Offscreen lets the benchmarks run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Turns off the program's own log categories, so that writing messages does not count in the
    // timings.
    QLoggingCategory::setFilterRules(QStringLiteral("deze.*=false"));
    // Must exist before any benchmark runs, as Qt's fonts and pixmaps depend on it. It also takes
    // Qt's own options out of argv before the benchmark library parses the rest.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

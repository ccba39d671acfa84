// The favorites editor over 1,000 favorites in 100 open folders: its visible rows, a rebuild of its
// row widgets after a change, and a drag moving over every row (each row's cue written, the rows
// redrawn offscreen).
#include "QuietServices.h"
#include "launchers/LaunchListMoves.h"
#include "launchers/Launchers.h"
#include "launchers/views/EditorRow.h"
#include "launchers/views/LaunchEditorHost.h"
#include "launchers/views/StartMenuFavoritesEditorView.h"
#include "model/AppModel.h"
#include "platform/sim/SimPlatform.h"
#include "tracking/Tracking.h"
#include "workspaces/Workspaces.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace deze;

namespace {

// Answers each request with no or nothing and touches no model, so a move asked of it cannot
// change the 1,000 favorites the benchmarks count on.
class NoLists final : public launchers::LaunchListMoves {
public:
    bool hasStartFavorite(const QString&) override { return false; }
    void removeQuicklyLaunchItemsAsking(const QList<QuicklyLaunchItem>&) override { }
    void removeStartFavoritesAsking(const QSet<QString>&) override { }
    std::optional<QString> addQuicklyLaunchItemToFavorites(const QuicklyLaunchItem&, const std::optional<QString>&) override
    {
        return std::nullopt;
    }
    std::optional<QString> addFavoriteToQuicklyLaunch(const StartFavorite&) override { return std::nullopt; }
    void moveFavoriteToQuicklyLaunch(const QString&, const std::optional<QString>&, bool) override { }
    void moveQuicklyLaunchItemToFavorites(const QString&, const std::optional<QString>&, bool) override { }
};

// Stands in for the editor's surroundings without showing anything: the two menus are empty
// widgets that belong to the parent passed in, and edits, icons and questions come to nothing.
class PlainHost final : public launchers::LaunchEditorHost {
public:
    QWidget* makeAddMenu(QWidget* parent) override { return new QWidget(parent); }
    QWidget* makeSaveLoadMenu(QWidget* parent) override { return new QWidget(parent); }
    std::optional<Entry> launchEntry(const QuicklyLaunchItem&) override { return std::nullopt; }
    // A favorite gets an empty entry, while the overload for a Quickly Launch item gives none, so
    // code that asks about a favorite takes its path for an entry that exists.
    std::optional<Entry> launchEntry(const StartFavorite&) override { return Entry {}; }
    void setLaunchEntryFavorite(const QuicklyLaunchItem&, bool) override { }
    QImage launchIconForFavorite(const StartFavorite&) override { return {}; }
    void editQuicklyLaunchItemIcon(const QuicklyLaunchItem&) override { }
    void editIconKey(const QString&) override { }
    std::optional<launchers::LaunchAddTargets> askLaunchAddTargets() override { return std::nullopt; }
    void addShortcutFromApplications(const std::optional<QString>&) override { }
    void revealInFileManager(const QString&) override { }
};

// Builds the chain from the simulated platform up to the editor view. The constructor's order
// matters, because each step dereferences the objects made before it: workspaces need the
// tracking, launchers need the workspaces' window operations, and the view needs the launchers.
struct Editor {
    Editor()
    {
        model = std::make_unique<AppModel>(sim.platform());
        tracking = std::make_unique<tracking::Tracking>(
            *model, sim.platform(), alerts, requests, [](const tracking::RuntimeIssue&) {});
        workspaces = std::make_unique<workspaces::Workspaces>(*model, sim.platform(), *tracking, alerts, presenter);
        launchers = std::make_unique<launchers::Launchers>(
            *model, sim.platform(), *tracking, workspaces->windowOperations(), alerts, requests, folderMenu);
        QList<StartFavorite> list;
        for (int f = 0; f < 100; ++f) {
            // The folder's id is also what its nine items carry to say where they belong, so both
            // must be the same text. One folder and nine items make 10 entries, 1,000 in all. Item
            // 3 of folder 2 is named "Item 23", has the path /f2/3 and holds position 3 within its
            // folder.
            const QString folder = QStringLiteral("favoriteFolder:%1").arg(f);
            list.append({ folder, QStringLiteral("Folder %1").arg(f), QStringLiteral("favoriteFolder"), QString(),
                std::nullopt, std::nullopt, f });
            for (int i = 0; i < 9; ++i)
                list.append({ QStringLiteral("path:/f%1/%2").arg(f).arg(i), QStringLiteral("Item %1").arg(f * 10 + i),
                    QStringLiteral("path"), QStringLiteral("/f%1/%2").arg(f).arg(i), std::nullopt, folder, i });
        }
        // The list is in the model before the view is made, so the view is built over all the
        // favorites and not over an empty list that changes later.
        model->set(setting::startFavorites, list);
        view = std::make_unique<launchers::StartMenuFavoritesEditorView>(
            launchers::StartMenuFavoritesEditorView::Services {
                *model, *launchers, lists, host, alerts, requests, sim.draggedFiles });
        view->resize(700, 600);
        // Handles what building and resizing the view has posted, so that this work does not fall
        // into the first timed pass.
        QApplication::processEvents();
    }

    // Members are destroyed from the bottom up: the view goes first, then the objects it refers
    // to, and the temporary folder last, after the simulated platform that uses it. A new member
    // belongs below whatever it refers to.
    QTemporaryDir home;
    sim::SimPlatform sim { home.path() };
    bench::ClosedAlerts alerts;
    bench::QuietRequests requests;
    bench::NoFolderMenus folderMenu;
    bench::NoCloseResults presenter;
    NoLists lists;
    PlainHost host;
    std::unique_ptr<AppModel> model;
    std::unique_ptr<tracking::Tracking> tracking;
    std::unique_ptr<workspaces::Workspaces> workspaces;
    std::unique_ptr<launchers::Launchers> launchers;
    std::unique_ptr<launchers::StartMenuFavoritesEditorView> view;
};

void FavoritesEditorVisibleRows(benchmark::State& state)
{
    Editor editor;
    // Nothing changes the editor between passes, so each pass asks for the rows of the same state.
    for (auto _ : state)
        benchmark::DoNotOptimize(editor.view->visibleRows().size());
    state.counters["rows"] = static_cast<double>(editor.view->visibleRows().size());
}
BENCHMARK(FavoritesEditorVisibleRows)->Unit(benchmark::kMicrosecond);

void FavoritesEditorRebuild(benchmark::State& state)
{
    Editor editor;
    for (auto _ : state) {
        // One folder collapsed and opened again: two rebuilds of every row.
        editor.view->toggleFolder(QStringLiteral("favoriteFolder:0"));
        // Events run after each toggle, so work posted by the first is done before the second one
        // reverses it. The pair leaves the folder as it was, which gives each pass the same start.
        QApplication::processEvents();
        editor.view->toggleFolder(QStringLiteral("favoriteFolder:0"));
        QApplication::processEvents();
    }
}
BENCHMARK(FavoritesEditorRebuild)->Unit(benchmark::kMicrosecond);

void FavoritesEditorDragOverEveryRow(benchmark::State& state)
{
    Editor editor;
    // The search through the child widgets stays outside the measure. These are plain pointers, so
    // the loop must not do anything that rebuilds the rows, or they would point at deleted
    // widgets.
    const auto rows = editor.view->findChildren<launchers::EditorRow*>();
    for (auto _ : state) {
        for (auto* row : rows) {
            // Each row gets three rising positions and then the exit, which comes before the next
            // row's first update, as when a drag leaves one row for another.
            row->dropDelegate().dropUpdated(4);
            row->dropDelegate().dropUpdated(18);
            row->dropDelegate().dropUpdated(32);
            row->dropDelegate().dropExited();
        }
    }
    state.counters["rows"] = static_cast<double>(rows.size());
}
BENCHMARK(FavoritesEditorDragOverEveryRow)->Unit(benchmark::kMicrosecond);

} // namespace

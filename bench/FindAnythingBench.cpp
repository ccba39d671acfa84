// Find Anything on the simulated desktop: from the last key to the Search list showing its rows,
// painted, over a catalogue of 50 and of 2,000 applications, each with its own icon file.
#include "QuietServices.h"
#include "model/AppModel.h"
#include "platform/sim/SimPlatform.h"
#include "startmenu/ApplicationSearch.h"
#include "startmenu/views/SearchResultsList.h"
#include "startmenu/views/StartMenuView.h"
#include "tracking/Tracking.h"

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace deze;
using namespace Qt::StringLiterals;

namespace {

struct Menu {
    QTemporaryDir dir;
    sim::SimPlatform sim { dir.path() };
    AppModel model { sim.platform() };
    bench::ClosedAlerts alerts;
    bench::QuietRequests requests;
    tracking::Tracking tracking { model, sim.platform(), alerts, requests,
        [](const tracking::RuntimeIssue&) {} };
    std::unique_ptr<startmenu::ApplicationSearch> search;
    std::unique_ptr<startmenu::StartMenuView> view;
    startmenu::SearchResultsList* list = nullptr;

    explicit Menu(int count)
    {
        static const char* const words[] = { "Editor", "Viewer", "Terminal", "Browser", "Player", "Mail",
            "Notes", "Calendar", "Settings", "Tool" };
        for (int i = 0; i < count; ++i) {
            const QString path = dir.path() + u"/applications/org.example.app%1.desktop"_s.arg(i);
            const QString icon = dir.path() + u"/icons/app%1.png"_s.arg(i);
            if (i == 0)
                QDir().mkpath(dir.path() + u"/icons"_s);
            QImage image(48, 48, QImage::Format_ARGB32);
            image.fill(QColor::fromHsv((i * 37) % 360, 180, 200));
            image.save(icon);
            sim.iconFiles.setBundleIconNames(path, { icon });
            sim.installedApplications.applications.append(
                { path, QString::fromLatin1(words[i % 10]) + u' ' + QString::number(i) });
        }
        search = std::make_unique<startmenu::ApplicationSearch>(
            sim.platform(), tracking.appIcons(), tracking.periphery());
        view = std::make_unique<startmenu::StartMenuView>(model,
            startmenu::StartMenuViewServices { .scheduler = sim.platform().scheduler,
                .clock = sim.platform().clock,
                .requests = requests,
                .versionText = u"1.0"_s,
                .compositing = false,
                .search = search.get() },
            startmenu::StartMenuViewActions {});
        list = new startmenu::SearchResultsList(model, *view, *search, &view->listColumn());
        list->resize(300, 1200);
    }
};

// One keystroke: the text grows by a letter or loses it again ("e" matches many names, "ed" the
// editors), then the list is drawn.
void LastKeyToResults(benchmark::State& state)
{
    Menu menu(static_cast<int>(state.range(0)));
    QImage target(menu.list->size(), QImage::Format_ARGB32_Premultiplied);
    auto& search = menu.view->state();
    // The first search of the run: the catalogue and the first icons, outside the measure.
    search.setApplicationSearch(u"e"_s);
    menu.search->catalogue().waitForIndex();
    QApplication::processEvents();
    bool longer = false;
    for (auto _ : state) {
        longer = !longer;
        search.setApplicationSearch(longer ? u"ed"_s : u"e"_s);
        QApplication::processEvents();
        menu.list->render(&target);
    }
    state.counters["rows"] = static_cast<double>(menu.list->rows().size());
}
BENCHMARK(LastKeyToResults)->ArgName("entries")->Arg(50)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace

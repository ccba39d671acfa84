// Find Anything on the simulated desktop: from the last key to the Search list showing its rows,
// painted, over a catalogue of 50 and of 2,000 applications, each with its own icon file. And the
// first query after a start over real desktop entries and the machine's icon themes.
#include "QuietServices.h"
#include "model/AppModel.h"
#include "platform/linux/IconThemes.h"
#include "platform/linux/XdgIconFiles.h"
#include "platform/linux/XdgInstalledApplications.h"
#include "platform/sim/SimPlatform.h"
#include "startmenu/ApplicationSearch.h"
#include "startmenu/views/SearchResultsList.h"
#include "startmenu/views/StartMenuView.h"
#include "tracking/Tracking.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QProcessEnvironment>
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

// `count` desktop entries, one in ten naming an icon the machine's themes have, the others an icon
// no theme has (the usual case of a large catalogue: most names walk the whole chain and miss).
QString writeDesktopEntries(int count)
{
    static QTemporaryDir folder;
    static int written = 0;
    static const char* const words[] = { "Editor", "Viewer", "Terminal", "Browser", "Player", "Mail", "Notes",
        "Calendar", "Settings", "Tool" };
    for (; written < count; ++written) {
        QFile entry(folder.path() + u"/org.example.app%1.desktop"_s.arg(written));
        (void)entry.open(QIODevice::WriteOnly);
        const QByteArray icon = written % 10 == 0 ? QByteArray("utilities-terminal")
                                                  : "org.example.app" + QByteArray::number(written);
        entry.write("[Desktop Entry]\nType=Application\nName=" + QByteArray(words[written % 10]) + ' '
            + QByteArray::number(written) + "\nExec=app" + QByteArray::number(written) + "\nIcon=" + icon
            + "\nCategories=Utility;\n");
    }
    return folder.path();
}

// The program as it starts: the machine's icon themes with nothing looked up yet, the catalogue
// over the entries' folder, the simulated desktop for the rest.
struct StartedMenu {
    QTemporaryDir dir;
    sim::SimPlatform sim { dir.path() };
    native::XdgIconFiles iconFiles { native::IconThemes::setupFor(
        QProcessEnvironment::systemEnvironment(), QIcon::themeName()) };
    native::XdgInstalledApplications installed;
    platform::Platform platform;
    AppModel model { platform };
    bench::ClosedAlerts alerts;
    bench::QuietRequests requests;
    tracking::Tracking tracking { model, platform, alerts, requests, [](const tracking::RuntimeIssue&) {} };
    startmenu::ApplicationSearch search { platform, tracking.appIcons(), tracking.periphery() };
    std::unique_ptr<startmenu::StartMenuView> view;
    startmenu::SearchResultsList* list = nullptr;

    explicit StartedMenu(const QString& entries)
        : installed({ entries }, {}), platform(withDesktopEntries(sim.platform(), iconFiles, installed))
    {
        view = std::make_unique<startmenu::StartMenuView>(model,
            startmenu::StartMenuViewServices { .scheduler = platform.scheduler,
                .clock = platform.clock,
                .requests = requests,
                .versionText = u"1.0"_s,
                .compositing = false,
                .search = &search },
            startmenu::StartMenuViewActions {});
        list = new startmenu::SearchResultsList(model, *view, search, &view->listColumn());
        list->resize(300, 1200);
    }
    static platform::Platform withDesktopEntries(
        const platform::Platform& p, platform::IconFiles& icons, platform::InstalledApplications& apps)
    {
        return platform::Platform { p.clock, p.scheduler, p.paths, p.defaults, p.processes, p.hotKeys,
            p.systemInfo, p.instanceChannel, p.accessibility, p.windowServer, p.workspace, p.inputEvents,
            p.screens, p.loginItems, p.panelWindows, p.processScheduling, p.sessionEvents, p.dockBadges,
            p.scripting, p.eventMonitors, p.power, icons, p.cpuStatistics, p.brightness, p.audio,
            p.sessionActions, apps, p.displayAwake, p.capture, p.draggedFiles, p.fileTypes, p.dock };
    }
};

// The first query of a run: the catalogue is read (its read is counted apart, "read_ms"), then the
// key that shows the first rows, each row's icon found and drawn for the first time.
void FirstQueryAfterStart(benchmark::State& state)
{
    const QString entries = writeDesktopEntries(static_cast<int>(state.range(0)));
    double readMs = 0;
    std::size_t rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto menu = std::make_unique<StartedMenu>(entries);
        QImage target(menu->list->size(), QImage::Format_ARGB32_Premultiplied);
        QElapsedTimer read;
        read.start();
        menu->search.catalogue().prepare();
        menu->search.catalogue().waitForIndex();
        readMs += static_cast<double>(read.nsecsElapsed()) / 1e6;
        QApplication::processEvents();
        state.ResumeTiming();
        menu->view->state().setApplicationSearch(u"e"_s);
        QApplication::processEvents();
        menu->list->render(&target);
        state.PauseTiming();
        rows = menu->list->rows().size();
        menu.reset();
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["read_ms"] = readMs / static_cast<double>(state.iterations());
}
BENCHMARK(FirstQueryAfterStart)->ArgName("entries")->Arg(2000)->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace

#include "MainThreadGaps.h"
#include "QuietServices.h"
#include "appearance/AppColorsHost.h"
#include "appearance/CustomAppIconManifest.h"
#include "appearance/CustomIcons.h"
#include "appearance/IconPackArchive.h"
#include "appearance/IconPacks.h"
#include "model/AppModel.h"
#include "platform/Paths.h"
#include "platform/sim/SimPlatform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>

using namespace deze;
using namespace Qt::StringLiterals;

namespace {

// A package that is a folder of its members: what is measured is the pack's own work (checks,
// 200 images decoded, the manifest rewritten, folders renamed into place), not the unzipping.
class FolderArchive final : public appearance::IconPackArchive {
public:
    std::expected<Contents, QString> extractPackage(
        const QString& package, const QString& destination, bool) override
    {
        Contents contents;
        for (const QString& name : QDir(package).entryList(QDir::Files)) {
            if (!QFile::copy(package + u'/' + name, destination + u'/' + name))
                return std::unexpected(u"copy"_s);
            if (name.endsWith(u"_qpak.json"_s))
                contents.iconManifest = name;
        }
        return contents;
    }
    std::expected<void, QString> writePortablePackage(
        const QStringList&, const QString&, const QString&) override
    {
        return {};
    }
};

struct PackBench {
    QTemporaryDir dir;
    sim::SimPlatform sim { dir.path() };
    AppModel model { sim.platform() };
    bench::ClosedAlerts alerts;
    bench::QuietColorsHost host;
    FolderArchive archive;
    QString support = sim.platform().paths.applicationSupport();
    appearance::CustomIcons icons { { model, alerts, support, {} } };
    appearance::IconPacks packs { { .model = model,
        .customIcons = icons,
        .host = host,
        .clock = sim.platform().clock,
        .archive = &archive,
        .confirmOverwrite = [](const QString&) { return appearance::IconPackConflictChoice::overwrite; },
        .ownBundleIdentifier = u"com.dezesoftware.deze"_s,
        .version = u"1"_s } };
    QString package = dir.path() + u"/Bench.qpak"_s;

    // `count` applications, each with its own PNG of `side` pixels.
    explicit PackBench(int count = 200, int side = 128)
    {
        QDir().mkpath(package);
        QDir().mkpath(support + u"/IconCache"_s);
        appearance::CustomAppIconManifest manifest;
        manifest.folder = u"Bench"_s;
        for (int i = 0; i < count; ++i) {
            QImage image(side, side, QImage::Format_ARGB32);
            image.fill(QColor::fromHsv(i, 200, 200));
            const QString name = u"App %1"_s.arg(i);
            const QString file = u"app%1.png"_s.arg(i);
            (void)image.save(package + u'/' + file);
            manifest.applications.insert(name, { name, file, {}, u"org.example.app%1"_s.arg(i) });
        }
        QFile file(package + u"/Bench_qpak.json"_s);
        (void)file.open(QIODevice::WriteOnly);
        file.write(appearance::encodeCustomAppIconManifest(manifest));
    }
};

void InstallIconPack200(benchmark::State& state)
{
    PackBench bench;
    for (auto _ : state) {
        const auto installed = bench.packs.installIconPack(bench.package, false);
        if (!installed)
            state.SkipWithError(installed.error().message.toUtf8().constData());
    }
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(InstallIconPack200)->Unit(benchmark::kMillisecond);

void ApplyIconPack200(benchmark::State& state)
{
    PackBench bench;
    (void)bench.packs.installIconPack(bench.package, false);
    for (auto _ : state) {
        const auto applied = bench.packs.applyIconPack(u"Bench"_s, false);
        if (!applied)
            state.SkipWithError(applied.error().message.toUtf8().constData());
    }
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(ApplyIconPack200)->Unit(benchmark::kMillisecond);

// The longest the event loop waits while a pack is made the active one: a timer due every
// millisecond notes each gap between its turns. Arguments: images, and their side in pixels.
void ApplyIconPackLongestMainThreadGap(benchmark::State& state)
{
    PackBench bench(int(state.range(0)), int(state.range(1)));
    (void)bench.packs.installIconPack(bench.package, false);
    double longest = 0;
    for (auto _ : state) {
        bench::MainThreadGaps gaps;
        const auto applied = bench.packs.applyIconPack(u"Bench"_s, false);
        longest = std::max(longest, gaps.longestMs());
        if (!applied)
            state.SkipWithError(applied.error().message.toUtf8().constData());
    }
    state.counters["longest_gap_ms"] = longest;
}
BENCHMARK(ApplyIconPackLongestMainThreadGap)
    ->Args({ 200, 128 })
    ->Args({ 40, 4096 })
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// The start's load of the active icons (a pack made active before): the longest the event loop
// waits until they are shown. Arguments: images, their side, and 1 to read them on the pool as the
// start does (0: on the main thread, as an edit's load does).
void StartLoadLongestMainThreadGap(benchmark::State& state)
{
    PackBench bench(int(state.range(0)), int(state.range(1)));
    (void)bench.packs.installIconPack(bench.package, false);
    (void)bench.packs.applyIconPack(u"Bench"_s, false);
    const bool onThePool = state.range(2) != 0;
    double longest = 0;
    for (auto _ : state) {
        bool shown = false;
        appearance::CustomIcons icons { { bench.model, bench.alerts, bench.support, [&] { shown = true; } } };
        bench::MainThreadGaps gaps;
        if (onThePool) {
            icons.loadCustomAppIconsInBackground();
            while (!shown)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        } else {
            icons.loadCustomAppIcons();
        }
        longest = std::max(longest, gaps.longestMs());
        if (!icons.customAppIconImage(u"App 0"_s, std::nullopt))
            state.SkipWithError("the pack's icons were not shown");
    }
    state.counters["longest_gap_ms"] = longest;
}
BENCHMARK(StartLoadLongestMainThreadGap)
    ->Args({ 200, 128, 0 })
    ->Args({ 200, 128, 1 })
    ->Args({ 40, 4096, 0 })
    ->Args({ 40, 4096, 1 })
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

} // namespace

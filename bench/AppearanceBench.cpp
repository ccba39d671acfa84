/*
 * Times the appearance work that runs for icons and colours: finding a custom icon, reading a
 * stored colour, analysing and tinting a glyph, reading cached icons and decoding large pictures.
 * Each benchmark prepares its files and images before its timing loop, so only the loop body is
 * measured. The two that use CustomIcons write a manifest and a picture below the simulated
 * support folder first, then load them through the ordinary loading call. The application object
 * has to exist before the benchmarks run.
 */
#include "QuietServices.h"
#include "appearance/ColorValues.h"
#include "appearance/CustomAppIconManifest.h"
#include "appearance/CustomIcons.h"
#include "appearance/GlyphTint.h"
#include "appearance/IconCacheFiles.h"
#include "appearance/IconImages.h"
#include "model/AppModel.h"
#include "platform/Paths.h"
#include "platform/sim/SimPlatform.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace deze;
using namespace Qt::StringLiterals;

namespace {

// 500 records, 50 of them "prefix*" patterns, each with its own small image; looked up by
// identifier, by pattern, by name and for an application that has none.
void CustomAppIconLookup(benchmark::State& state)
{
    // Declared first so that it is destroyed last: the folder must outlive the platform, model and
    // icons that work with paths inside it.
    QTemporaryDir dir;
    sim::SimPlatform sim(dir.path());
    AppModel model(sim.platform());
    bench::ClosedAlerts alerts;
    const QString support = sim.platform().paths.applicationSupport();
    // The last folder name equals manifest.folder below, and the records give only the bare file
    // name within it.
    const QString pack = support + u"/IconCache/custom_icons"_s;
    QDir().mkpath(pack);
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::red);
    (void)image.save(pack + u"/i.png"_s);
    appearance::CustomAppIconManifest manifest;
    manifest.folder = u"custom_icons"_s;
    for (int i = 0; i < 500; ++i) {
        const QString name = u"App %1"_s.arg(i);
        // Record 7 gets the pattern org.vendor7.* and record 300 the plain identifier
        // org.example.app300; both are asked for below.
        const QString bundle = i < 50 ? u"org.vendor%1.*"_s.arg(i) : u"org.example.app%1"_s.arg(i);
        manifest.applications.insert(name, { name, u"i.png"_s, {}, bundle });
    }
    QFile file(support + u"/custom_app_icons.json"_s);
    (void)file.open(QIODevice::WriteOnly);
    file.write(appearance::encodeCustomAppIconManifest(manifest));
    // Closing writes out buffered data, so the load that follows reads a complete manifest.
    file.close();
    appearance::CustomIcons icons({ model, alerts, support, {} });
    icons.loadCustomAppIcons();
    // Queries pair with names by index. The name "x" belongs to no record, so the first two can
    // succeed only through the identifier; the third has no identifier and a name that differs
    // from "App 410" in case; the fourth matches nothing.
    const std::optional<QString> queries[]
        = { u"org.example.app300"_s, u"org.vendor7.tool"_s, std::nullopt, u"com.nobody.here"_s };
    const QString names[] = { u"x"_s, u"x"_s, u"app 410"_s, u"Nobody"_s };
    std::size_t i = 0;
    for (auto _ : state) {
        // The four cases take turns, so the reported time is their average and not the cost of one
        // kind.
        benchmark::DoNotOptimize(icons.customAppIconImage(names[i % 4], queries[i % 4]));
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(CustomAppIconLookup);

void TextItemColour(benchmark::State& state)
{
    // The outer spaces and the capital letter are part of the input, so the call gets a value that
    // is not in its plainest form.
    const QString stored = u" Custom:#ff8800 "_s;
    for (auto _ : state)
        benchmark::DoNotOptimize(appearance::textItemNSColor(stored, 0.7));
}
BENCHMARK(TextItemColour);

// One 512 × 512 grey glyph: its first analysis, and a tint of the analysed entry.
QImage greyGlyph()
{
    QImage glyph(512, 512, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so the border around the 384 × 384 square must be cleared
    // explicitly.
    glyph.fill(Qt::transparent);
    for (int y = 64; y < 448; ++y)
        for (int x = 64; x < 448; ++x)
            glyph.setPixelColor(x, y, QColor(150, 150, 155));
    return glyph;
}

void GlyphAnalysis(benchmark::State& state)
{
    const QImage glyph = greyGlyph();
    for (auto _ : state)
        benchmark::DoNotOptimize(appearance::GlyphTint::makeEntry(glyph));
}
BENCHMARK(GlyphAnalysis)->Unit(benchmark::kMicrosecond);

void GlyphTinting(benchmark::State& state)
{
    // The entry is made once outside the loop, which keeps the analysis out of the tinting time.
    const auto entry = appearance::GlyphTint::makeEntry(greyGlyph());
    for (auto _ : state)
        benchmark::DoNotOptimize(appearance::GlyphTint::tinted(*entry, QColor(255, 0, 0), QSizeF(64, 64)));
}
BENCHMARK(GlyphTinting)->Unit(benchmark::kMicrosecond);

// 200 whole 512-pixel cache files read back at start.
void IconCacheLoad(benchmark::State& state)
{
    QTemporaryDir dir;
    const appearance::IconCacheFiles files(dir.path() + u"/IconCache"_s);
    QImage image(512, 512, QImage::Format_RGBA8888_Premultiplied);
    image.fill(QColor(10, 20, 30, 255));
    // Distinct keys, key-0 to key-199, keep the writes from replacing one another.
    for (int i = 0; i < 200; ++i)
        (void)files.writeIconCacheBitmap(u"key-%1"_s.arg(i), image, 512);
    for (auto _ : state) {
        int loaded = 0;
        files.loadIconCacheFiles([&](const QString&, const QImage&) { ++loaded; });
        benchmark::DoNotOptimize(loaded);
    }
    // The rate counts the 200 files written above, not the number the callback saw.
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(IconCacheLoad)->Unit(benchmark::kMillisecond);

// A 2048-pixel opaque picture with a smooth gradient and some detail, as large icons are.
QByteArray largePng()
{
    QImage image(2048, 2048, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        // Dividing by 8 maps 0 to 2047 onto 0 to 255, so red and green just fit a byte; the masked
        // exclusive-or changes from pixel to pixel and gives the detail.
        for (int x = 0; x < image.width(); ++x)
            line[x] = qRgba(x / 8, y / 8, (x ^ y) & 0xff, 255);
    }
    QByteArray png;
    QBuffer buffer(&png);
    (void)buffer.open(QIODevice::WriteOnly);
    (void)image.save(&buffer, "PNG");
    return png;
}

// The large picture decoded as a pack icon is: scaled to the icon quality while read.
void LargePngDecode(benchmark::State& state)
{
    const QByteArray png = largePng();
    for (auto _ : state)
        benchmark::DoNotOptimize(appearance::decodeIconImage(png, 128));
    state.counters["kB"] = double(png.size()) / 1024;
}
BENCHMARK(LargePngDecode)->Unit(benchmark::kMillisecond);

// A manifest of 512 records that all name that picture, loaded from nothing kept.
void PackOfOneLargeImage(benchmark::State& state)
{
    QTemporaryDir dir;
    sim::SimPlatform sim(dir.path());
    AppModel model(sim.platform());
    bench::ClosedAlerts alerts;
    const QString support = sim.platform().paths.applicationSupport();
    QDir().mkpath(support + u"/IconCache/pack"_s);
    QFile png(support + u"/IconCache/pack/big.png"_s);
    (void)png.open(QIODevice::WriteOnly);
    png.write(largePng());
    png.close();
    appearance::CustomAppIconManifest manifest;
    manifest.folder = u"pack"_s;
    for (int i = 0; i < 512; ++i) {
        const QString name = u"App %1"_s.arg(i);
        manifest.applications.insert(name, { name, u"big.png"_s, {}, {} });
    }
    QFile file(support + u"/custom_app_icons.json"_s);
    (void)file.open(QIODevice::WriteOnly);
    file.write(appearance::encodeCustomAppIconManifest(manifest));
    file.close();
    appearance::CustomIcons icons({ model, alerts, support, {} });
    for (auto _ : state) {
        // Drops the images kept by the previous iteration; otherwise later loads could reuse them
        // and the time would no longer be that of a first load.
        icons.imageFiles().clear();
        icons.loadCustomAppIcons();
    }
    // Read after the loop, so it shows what the last load kept: 65,536 bytes would appear as
    // 0.0625.
    state.counters["keptMB"] = double(icons.imageFiles().keptBytes()) / (1 << 20);
}
BENCHMARK(PackOfOneLargeImage)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Qt chooses its platform plugin while the application object is constructed, so this must
    // come first; it also replaces a value set by the caller.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

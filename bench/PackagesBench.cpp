// Unpacking a package at the reader's limits, sealing and opening the whole settings
// dictionary of a fresh model, and the built-in Sleek preset's change lines.
#include "QuietServices.h"
#include "appearance/AppColorsHost.h"
#include "appearance/CustomIcons.h"
#include "appearance/IconPacks.h"
#include "model/AppModel.h"
#include "packages/EmbeddedPresets.h"
#include "packages/PackageReader.h"
#include "packages/PackageWriter.h"
#include "packages/PresetSettings.h"
#include "packages/SealedSettings.h"
#include "platform/Defaults.h"
#include "platform/PropertyList.h"
#include "platform/sim/SimPlatform.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace deze;
using namespace Qt::Literals::StringLiterals;

namespace {

// Shared by the sealing and the opening benchmark, since settings are opened with the passphrase
// they were sealed with.
const packages::SealPassphrase passphrase(u"Deze-PREFS-SEAL-KEY-V1.0-9241-afd1-ec27"_s);

// 512 members, 100 MiB in all: the manifest, the pack text and 510 images, each half noise and
// half flat colour, so the package (about 50 MiB) stays under the 64 MiB a package may have.
QString writeLargestPackage(const QTemporaryDir& dir)
{
    // Everything is written inside the caller's temporary folder, so the returned path is good
    // only as long as that folder lives.
    const QString source = dir.filePath(u"source"_s);
    QDir().mkpath(source);
    QStringList names { u"Pack_qpak.json"_s, u"deze_icon_pack.txt"_s };
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile file(source + u'/' + name);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
    };
    // The two texts take 67 bytes together, well inside the 1,024 set aside for them below.
    write(names[0], R"({"applications":{},"folder":"Pack"})");
    write(names[1], "Deze Icon Pack\nDeze version: 0.1");
    // Shares what is left of the limit among the images, rounding down so the sum can't go over
    // it. With 100 MiB that is 104,856,576 / 510, or 205,601 bytes each.
    const qint64 each = (packages::limits::totalBytes - 1024) / 510;
    // Left uninitialized because fill() writes every byte before the first use; one buffer serves
    // all the images.
    QByteArray noise(each, Qt::Uninitialized);
    // The fixed seed gives the same package in every run. The generator is not restarted between
    // images, so each gets noise of its own and they don't compress as copies of one another.
    QRandomGenerator generator(7);
    for (int i = 0; i < 510; ++i) {
        noise.fill('\x7f');
        // The count is in 32-bit words, so an eighth of the size covers half the bytes: 205,601 /
        // 8 gives 25,700 words, or 102,800 bytes of noise, and the other 102,801 keep the flat
        // value.
        generator.fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 8);
        names << u"icon-%1.png"_s.arg(i);
        write(names.back(), noise);
    }
    const QString package = dir.filePath(u"largest.qpak"_s);
    (void)packages::writePortablePackage(names, source, package, passphrase);
    return package;
}

// Unpacks the same package into a new folder in each pass. The package is written once before the
// loop and is not part of the time.
void UnpackLargestPackage(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString package = writeLargestPackage(dir);
    int n = 0;
    std::int64_t bytes = 0;
    for (auto _ : state) {
        // A new name each time, out-0, out-1 and so on, so no pass writes into a folder used
        // before.
        const QString out = dir.filePath(u"out-%1"_s.arg(n++));
        const auto contents = packages::extractPackage(package, out);
        if (!contents) {
            state.SkipWithError(contents.error().message().toUtf8().constData());
            break;
        }
        // Adding up the sizes and deleting the files are bookkeeping, so the clock stops for them.
        state.PauseTiming();
        // Counts what really arrived on disk rather than the size the package was meant to have.
        for (const QString& name : QDir(out).entryList(QDir::Files))
            bytes += QFileInfo(out + u'/' + name).size();
        // Without this, each pass would leave about 100 MiB behind.
        QDir(out).removeRecursively();
        state.ResumeTiming();
    }
    // The total over all passes, which the library divides by the time to give a rate of unpacked
    // bytes.
    state.SetBytesProcessed(bytes);
}
BENCHMARK(UnpackLargestPackage)->Unit(benchmark::kMillisecond)->UseRealTime();

// The dictionary is returned by value, so it outlives the model and the temporary home, both gone
// when the function ends.
QVariantMap wholeSettings()
{
    QTemporaryDir home;
    sim::SimPlatform sim(home.path());
    AppModel model(sim.platform());
    return model.settingsDictionary();
}

void SealWholeSettings(benchmark::State& state)
{
    const QVariantMap settings = wholeSettings();
    for (auto _ : state)
        benchmark::DoNotOptimize(packages::SealedSettings::seal(settings, passphrase));
    state.counters["settings"] = double(settings.size());
}
BENCHMARK(SealWholeSettings)->Unit(benchmark::kMicrosecond);

void OpenWholeSettings(benchmark::State& state)
{
    // Sealed once, ahead of the loop, so that only the opening is timed.
    const QByteArray sealed = *packages::SealedSettings::seal(wholeSettings(), passphrase);
    for (auto _ : state)
        benchmark::DoNotOptimize(packages::SealedSettings::openSettings(sealed, passphrase));
    state.counters["bytes"] = double(sealed.size());
}
BENCHMARK(OpenWholeSettings)->Unit(benchmark::kMicrosecond);

} // namespace

namespace {

// Collecting the preset from, and applying it over, the whole domain a fresh model writes.
struct PresetDesk {
    // The order counts: the platform needs the home's path, the model the platform, and the preset
    // settings the model.
    QTemporaryDir home;
    sim::SimPlatform sim { home.path() };
    AppModel model { sim.platform() };
    bench::QuietRequests requests;
    packages::PresetSettings settings { { .model = model,
        .paths = sim.platform().paths,
        .writeFavoritesLayoutFile = {},
        .bundleIdentifier = u"com.dezesoftware.deze"_s } };
    // Runs after every member is built and fills the preferences domain, so both preset benchmarks
    // start from saved settings and not an empty home.
    PresetDesk() { model.saveAllSettings(); }
};

void CollectCurrentPreset(benchmark::State& state)
{
    PresetDesk desk;
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto preset = desk.settings.currentPresetPreferences();
        // A preset that can't be collected shows up as 0 bytes in the counter and does not stop
        // the run.
        bytes = preset ? std::size_t(preset->size()) : 0;
        benchmark::DoNotOptimize(preset);
    }
    state.counters["domain keys"] = double(desk.model.defaultsDomain().dictionary().size());
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(CollectCurrentPreset)->Unit(benchmark::kMillisecond);

void ApplyPresetOverWholeDomain(benchmark::State& state)
{
    PresetDesk desk;
    const auto xml = desk.settings.currentPresetPreferences();
    // Reading the XML back into a map happens before the loop, so the time is that of applying
    // alone.
    const QVariantMap preset = platform::PropertyList::parse(xml.value_or(QByteArray()))->toMap();
    for (auto _ : state)
        benchmark::DoNotOptimize(desk.settings.applyPresetSettings(preset, u"Bench"_s));
    // The preset was collected from this same desk, so the passes apply the desk's own settings
    // back to it; the counter tells how many keys that involves.
    state.counters["preset keys"] = double(preset.size());
}
BENCHMARK(ApplyPresetOverWholeDomain)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// The presets page's confirmation text of "Sleek Classy": the built-in package written out,
// unpacked, its preset opened and screened, each call.
void EmbeddedPresetChangeLines(benchmark::State& state)
{
    PresetDesk desk;
    bench::ClosedAlerts alerts;
    bench::QuietColorsHost host;
    // Must be declared before packs, which is built from it, as the preset list further down is
    // built from packs.
    appearance::CustomIcons icons { { desk.model, alerts, desk.sim.platform().paths.applicationSupport(),
        {} } };
    // Only change lines are asked for here, so the archive is null and the overwrite question,
    // identifier and version are left empty.
    appearance::IconPacks packs { { .model = desk.model,
        .customIcons = icons,
        .host = host,
        .clock = desk.sim.platform().clock,
        .archive = nullptr,
        .confirmOverwrite = {},
        .ownBundleIdentifier = {},
        .version = {} } };
    packages::EmbeddedPresets embedded { { .model = desk.model,
        .paths = desk.sim.platform().paths,
        .presetSettings = desk.settings,
        .iconPacks = packs,
        .settingLine = [](const QString& key, const QVariant& value) -> QString {
            return key + u": "_s + value.toString();
        } } };
    std::size_t lines = 0;
    for (auto _ : state) {
        const auto listed = embedded.embeddedPresetChangeLines(u"Sleek Classy"_s, u"Sleek Classy"_s);
        if (!listed) {
            state.SkipWithError("the built-in package did not unpack");
            break;
        }
        // Overwritten in each pass, so the counter reports the last list's length and stays 0 if
        // the first call fails.
        lines = std::size_t(listed->size());
    }
    state.counters["lines"] = double(lines);
}
BENCHMARK(EmbeddedPresetChangeLines)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

// Describing an unpacked combined package of 200 icons for "Inspect Details", and the whole
// import of that package: unpacked, the dialog answered, the preset applied, the icon pack
// installed and applied, the package stored among the saved presets.
#include "PackageImportDesk.h"
#include "QuietServices.h"
#include "appearance/AppColorsHost.h"
#include "appearance/CustomAppIconManifest.h"
#include "appearance/CustomIcons.h"
#include "appearance/IconPacks.h"
#include "model/AppModel.h"
#include "packages/DezePackageInspectAction.h"
#include "packages/IconPackImport.h"
#include "packages/PackageIconPackArchive.h"
#include "packages/PackageImport.h"
#include "packages/PackageReader.h"
#include "packages/PackageWriter.h"
#include "packages/PresetPackages.h"
#include "packages/PresetSettings.h"
#include "packages/SealedSettings.h"
#include "platform/Paths.h"
#include "platform/sim/SimPlatform.h"
#include "shell/FileDialogs.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace deze;
using namespace Qt::StringLiterals;

namespace {

// Used to seal the preset and write the package, and again to open the preset in
// MakePackageDetails200Icons, so the two sides have to agree.
const packages::SealPassphrase passphrase(u"Deze-PREFS-SEAL-KEY-V1.0-9241-afd1-ec27"_s);

// Stages the files in a folder and packs them while it is constructed. Both benchmarks create it
// before their loop, so this work is not timed.
struct ImportDesk : bench::PackageImportDesk {
    QString package = dir.path() + u"/Downloads/Combined.qpak"_s;

    // 200 applications with their 128-pixel PNGs, two backgrounds, colours, and a preset.
    ImportDesk()
    {
        model.saveAllSettings();
        const QString stage = dir.path() + u"/stage"_s;
        QDir().mkpath(stage);
        QDir().mkpath(dir.path() + u"/Downloads"_s);
        appearance::CustomAppIconManifest manifest;
        manifest.folder = u"Combined"_s;
        QStringList members;
        QMap<QString, QString> colors;
        for (int i = 0; i < 200; ++i) {
            // Padded to three digits so that names sort in number order: 7 gives "App 007", while
            // its file is app-7.png and its identifier org.bench.app7.
            const QString app = u"App %1"_s.arg(i, 3, 10, QLatin1Char('0'));
            const QString file = u"app-%1.png"_s.arg(i);
            QImage image(128, 128, QImage::Format_ARGB32);
            image.fill(QColor::fromHsv(i % 360, 180, 220));
            image.save(stage + u'/' + file, "PNG");
            // Applications are keyed by name here but by identifier in the colours below, so the
            // identifier in this entry must be spelled the same as the colour's key.
            manifest.applications.insert(app, { app, file, std::nullopt, u"org.bench.app%1"_s.arg(i) });
            colors.insert(u"org.bench.app%1"_s.arg(i), u"Red"_s);
            members.append(file);
        }
        for (const QString& background : { u"bar.png"_s, u"menu.png"_s }) {
            QImage image(1024, 64, QImage::Format_ARGB32);
            image.fill(Qt::darkBlue);
            image.save(stage + u'/' + background, "PNG");
            members.append(background);
        }
        // The values are file names inside the stage folder and must match the two backgrounds
        // just added to the members.
        manifest.themeIcons = QMap<QString, QString> { { u"taskbarBackgroundImage"_s, u"bar.png"_s },
            { u"startMenuBackgroundImage"_s, u"menu.png"_s } };
        manifest.applicationColors = colors;
        write(stage + u"/Combined_qpak.json"_s, appearance::encodeCustomAppIconManifest(manifest));
        members.append(u"Combined_qpak.json"_s);
        // Carries the version 0.1 that the desk also passes to the import as its running version.
        write(stage + u"/deze_icon_pack.txt"_s, "Deze Icon Pack\nDeze version: 0.1\n");
        members.append(u"deze_icon_pack.txt"_s);
        const QVariantMap preset { { u"taskbarLocation"_s, u"topL"_s }, { u"boldTaskbarText"_s, true },
            { u"groupingMode"_s, u"always"_s } };
        write(stage + u"/deze_preset.deze"_s, *packages::SealedSettings::seal(preset, passphrase));
        members.append(u"deze_preset.deze"_s);
        (void)packages::writePortablePackage(members, stage, package, passphrase);
    }
    static void write(const QString& path, const QByteArray& bytes)
    {
        // Opening with WriteOnly drops what the file held, and the QFile closes at the end of the
        // scope, so the bytes are on disk before the package writer reads the stage.
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
    }
};

void MakePackageDetails200Icons(benchmark::State& state)
{
    ImportDesk desk;
    const QString folder = desk.dir.path() + u"/unpacked"_s;
    // Unpacked once, ahead of the loop; each pass then describes the same folder, which has to
    // stay until the last one.
    const auto contents = packages::extractPackage(desk.package, folder);
    if (!contents) {
        // SkipWithError only marks the run as failed and does not leave the function, hence the
        // return.
        state.SkipWithError(contents.error().message().toUtf8().constData());
        return;
    }
    // A fixed seed makes the random numbers repeat from run to run, though they go on from one
    // pass to the next within a run.
    QRandomGenerator random(5);
    int icons = 0;
    for (auto _ : state) {
        const auto details = packages::makePackageDetails(
            u"Combined"_s, folder, *contents, packages::PackageDetailsSources { passphrase, random, {} });
        // Kept outside because details ends with its pass; the counter shows the number from the
        // last one.
        icons = int(details.icons.size());
        benchmark::DoNotOptimize(details);
    }
    state.counters["icons"] = icons;
}
// Wall time, since CPU time of the main thread would miss waits for the disk and work on other
// threads.
BENCHMARK(MakePackageDetails200Icons)->Unit(benchmark::kMillisecond)->UseRealTime();

// Imports the same package over and over on one desk. Only the stored package is removed between
// passes, so from the second pass on the import works over whatever else the first one left.
void ImportCombinedPackage200Icons(benchmark::State& state)
{
    ImportDesk desk;
    for (auto _ : state) {
        const auto stored = desk.import.importTaskbarPreset(QUrl::fromLocalFile(desk.package));
        // Two ways to fail: the outer value holds an error, or the import ended without one but
        // stored nothing. The text made for the error lives until the call has returned, so its
        // pointer stays valid.
        if (!stored || !*stored) {
            state.SkipWithError(stored ? "nothing imported" : stored.error().message().toUtf8().constData());
            break;
        }
        state.PauseTiming();
        // The first star opens the result and the second the optional name inside it, so a stored
        // name of "Combined" removes Combined.qpak. The removal is kept out of the time.
        QFile::remove(desk.packages.presetsFolder() + u'/' + **stored + u".qpak"_s);
        state.ResumeTiming();
    }
}
BENCHMARK(ImportCombinedPackage200Icons)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

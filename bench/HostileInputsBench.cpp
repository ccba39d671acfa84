// The hostile files of the readers, each built in a temporary folder and given to the path that
// reads it in the program: the settings file read at start, a package imported (its sealed
// preset, its icon pack), and a Quickly Launch & Favorites archive imported with its question
// answered "Replace". Each case runs once and reports, as counters, the longest the event loop
// waited between two turns (a timer due every millisecond notes each gap) and how far the
// resident memory rose above what it was before (the kernel's peak, reset before the case).
#include "MainThreadGaps.h"
#include "PackageImportDesk.h"
#include "QuietServices.h"
#include "appearance/AppColorsHost.h"
#include "appearance/CustomAppIconManifest.h"
#include "appearance/CustomIcons.h"
#include "appearance/IconImages.h"
#include "appearance/IconPacks.h"
#include "launchers/Launchers.h"
#include "model/AppModel.h"
#include "packages/DezePackageInspectAction.h"
#include "packages/IconPackImport.h"
#include "packages/PackageIconPackArchive.h"
#include "packages/PackageImport.h"
#include "packages/PackageWriter.h"
#include "packages/PresetPackages.h"
#include "packages/PresetSettings.h"
#include "platform/Paths.h"
#include "platform/PropertyList.h"
#include "platform/linux/FileDefaults.h"
#include "platform/sim/SimPlatform.h"
#include "settings/launchlist/LaunchListTransfer.h"
#include "support/HostilePropertyLists.h"
#include "support/SealByHand.h"
#include "support/ZipForge.h"
#include "tracking/Tracking.h"
#include "tracking/utilities/Periphery.h"
#include "workspaces/Workspaces.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/stat.h>

#include <algorithm>
#include <functional>

using namespace deze;
using namespace Qt::StringLiterals;

namespace {

// Both writers below, ImportDesk::pack and LaunchListDesk::write, seal their archives with this
// one value, so the two have to change together.
const QString builtInPassphrase = u"Deze-PREFS-SEAL-KEY-V1.0-9241-afd1-ec27"_s;

// A kilobyte figure of /proc/self/status ("VmRSS", "VmHWM").
qint64 statusKilobytes(const char* field)
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // With "VmRSS:" as the field, a line "VmRSS:\t  102400 kB" loses the six characters and the
    // tab, is trimmed to "102400 kB", and yields 102400. Without the colon in the field, the extra
    // character skipped is the colon itself.
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qstrlen(field) + 1).trimmed().split(' ').value(0).toLongLong();
    // A field that is not listed counts as 0, the same as a status file that cannot be opened.
    return 0;
}

// The longest gap between the event loop's turns and the peak memory growth while `work` runs;
// work that never turns the loop is one gap as long as itself.
void measure(benchmark::State& state, const std::function<void()>& work)
{
    // Both figures keep the highest value over the iterations. They start at 0, so a case that
    // ends with less memory than it began with reports 0, not a negative growth.
    double longest = 0;
    double peakGrowth = 0;
    for (auto _ : state) {
        // Events left over from building the case are handled here, so they do not lengthen the
        // first gap.
        QCoreApplication::processEvents();
        // "5" resets the kernel's peak of this process to what it holds now.
        QFile clear(u"/proc/self/clear_refs"_s);
        if (clear.open(QIODevice::WriteOnly))
            clear.write("5");
        // QFile buffers the write. Closing sends the "5" to the kernel before the baseline is
        // read; otherwise the peak could still be the one left by an earlier case.
        clear.close();
        const qint64 before = statusKilobytes("VmRSS:");
        {
            // The inner scope ends the gap recording before the memory peak is read, so reading
            // /proc is not counted as a gap.
            bench::MainThreadGaps gaps;
            work();
            longest = std::max(longest, gaps.longestMs());
        }
        // The kernel reports kilobytes: a baseline of 102400 and a peak of 307200 give 200.0. The
        // peak also catches memory that the work had already released when it returned.
        peakGrowth = std::max(peakGrowth, double(statusKilobytes("VmHWM:") - before) / 1024.0);
    }
    state.counters["longest_gap_ms"] = longest;
    state.counters["peak_rss_growth_MB"] = peakGrowth;
}

// Creates missing parent folders first, so a caller may name a path in a folder that does not
// exist yet, as settingsFile does. An existing file is replaced, and the bytes are on their way to
// the system when the function returns, because the file closes with its scope.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    (void)file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes);
}

// Encodes in memory. The format is named because a buffer has no file suffix from which to choose
// one.
QByteArray pngOf(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// One flat colour compresses to very little, yet decoded at four bytes a pixel it takes side ×
// side × 4: 16 MiB at 2048 and 64 MiB at 4096. Small files can thus ask for a lot of memory.
QByteArray solidPng(int side)
{
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(QColor(40, 90, 200));
    return pngOf(image);
}

// An SVG that draws a square and names the file given as an image of its own.
QByteArray svgNaming(const QString& path)
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
           "width=\"64\" height=\"64\"><rect width=\"64\" height=\"64\" fill=\"red\"/><image xlink:href=\""
        + QFile::encodeName(path) + "\" width=\"64\" height=\"64\"/></svg>";
}

// Each rect is 40 bytes of text, so reaching 20 MiB takes about 524,000 elements. The size comes
// from the number of shapes, not from one long attribute.
QByteArray hugeSvg()
{
    QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\">";
    while (svg.size() < 20 * 1024 * 1024)
        svg += "<rect x=\"1\" y=\"1\" width=\"2\" height=\"2\"/>";
    return svg + "</svg>";
}

// --- the settings file read at start ---

void settingsFile(benchmark::State& state, const QByteArray& bytes)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + u"/config/deze"_s;
    measure(state, [&] {
        // Written inside the measured work, so each iteration starts from the same bytes and the
        // write counts in the figures. The file name has to match the domain asked for below, or
        // the defaults would have nothing to read.
        writeFile(folder + u"/com.dezesoftware.deze.plist"_s, bytes);
        native::FileDefaults defaults(folder);
        benchmark::DoNotOptimize(defaults.domain(u"com.dezesoftware.deze"_s).dictionary().size());
        // The expected outcome is a reported load issue. None at all means the file was accepted,
        // and the case is marked as an error. The issues are asked for after the domain, once the
        // file has been read.
        if (defaults.takeLoadIssues().empty())
            state.SkipWithError("the hostile settings file was taken");
    });
}

void SettingsFileDeepXml(benchmark::State& state)
{
    settingsFile(state, test::deeplyNestedXml(175'000));
}
void SettingsFileDeepBinary(benchmark::State& state)
{
    settingsFile(state, test::deeplyNestedBinary(175'000));
}
void SettingsFileSharedReferences(benchmark::State& state)
{
    settingsFile(state, test::sharedReferencesBinary(40));
}
// A fixed count of one keeps the library from calling the function repeatedly while it looks for a
// suitable number of iterations, which would rebuild the whole case each time.
BENCHMARK(SettingsFileDeepXml)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(SettingsFileDeepBinary)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(SettingsFileSharedReferences)->Iterations(1)->Unit(benchmark::kMillisecond);

// --- a package imported ---

struct ImportDesk : bench::PackageImportDesk {
    // These paths build on the base's temporary folder, which exists by now because a base is
    // constructed before the members of the derived type.
    QString stage = dir.path() + u"/stage"_s;
    QString package = dir.path() + u"/Downloads/Hostile.qpak"_s;

    ImportDesk()
    {
        // Done while the desk is built, so this save and the folders are not part of what
        // importPackage measures. The Downloads folder has to be there before a package is written
        // into it.
        model.saveAllSettings();
        QDir().mkpath(stage);
        QDir().mkpath(dir.path() + u"/Downloads"_s);
    }
    // The members lie in `stage`.
    bool pack(const QStringList& members)
    {
        // Member names are relative to the stage folder. A failed write comes back as false, and
        // the caller then skips the case.
        return packages::writePortablePackage(
            members, stage, package, packages::SealPassphrase(builtInPassphrase))
            .has_value();
    }
    void importPackage(benchmark::State& state)
    {
        packages::PackageImportResult result = std::nullopt;
        measure(state, [&] { result = import.importTaskbarPreset(QUrl::fromLocalFile(package)); });
        // An import can fail, succeed with an empty value, or succeed with something stored. The
        // counter is 1 for the last one; a failure also puts its message in the label, which tells
        // it from the empty success.
        state.counters["stored"] = result && *result ? 1 : 0;
        if (!result)
            state.SetLabel(result.error().message().toStdString());
    }
};

// The package holds the sealed list as it is: the writer would screen it first.
void packagedPreset(benchmark::State& state, const QByteArray& plist)
{
    ImportDesk desk;
    // Sealing and zipping happen before the measurement, so the figures cover the import alone.
    test::writeForgedZip(desk.package,
        test::ForgedZip { { { .name = "deze_preset.deze", .data = test::sealByHand(plist) } }, {} });
    desk.importPackage(state);
}

void PackageDeepXml(benchmark::State& state)
{
    packagedPreset(state, test::deeplyNestedXml(175'000));
}
void PackageDeepBinary(benchmark::State& state)
{
    packagedPreset(state, test::deeplyNestedBinary(175'000));
}
void PackageSharedReferences(benchmark::State& state)
{
    packagedPreset(state, test::sharedReferencesBinary(40));
}
// One recognisable setting stands beside a single unknown value of 24 million characters. The size
// lies in one string here, where the next case spreads it over many keys.
void PackagePresetOf24MBUnknownKey(benchmark::State& state)
{
    packagedPreset(state,
        *platform::PropertyList::serialize(QVariantMap {
            { u"taskbarLocation"_s, u"topL"_s }, { u"unknownHugeKey"_s, QString(24'000'000, u'x') } }));
}
// Written by hand without indentation, so the member stays under the reader's member cap.
void PackagePresetOf900000UnknownKeys(benchmark::State& state)
{
    QByteArray preset = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>";
    // The longest entry, such as u899999, takes 25 bytes: 6 for the opening tag and the letter, 6
    // digits, 6 for the closing tag and 7 for the value. Reserving 26 for each avoids repeated
    // growth. The running number keeps every key distinct.
    preset.reserve(900'000 * 26 + 64);
    for (int i = 0; i < 900'000; ++i)
        preset += "<key>u" + QByteArray::number(i) + "</key><true/>";
    packagedPreset(state, preset + "</dict></plist>\n");
}
BENCHMARK(PackageDeepXml)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(PackageDeepBinary)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(PackageSharedReferences)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(PackagePresetOf24MBUnknownKey)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(PackagePresetOf900000UnknownKeys)->Iterations(1)->Unit(benchmark::kMillisecond);

// Icons at the 4096-pixel cap (500 of them as the argument): installed and made the active icons.
void PackageIconPackAt4096(benchmark::State& state)
{
    const int count = int(state.range(0));
    ImportDesk desk;
    // Encoded once and written under each name, since encoding 500 pictures would only lengthen
    // the setup. Decoded and held together, 500 of them would need about 31 GiB, which is what
    // makes the growth counter telling.
    const QByteArray png = solidPng(4096);
    appearance::CustomAppIconManifest manifest;
    manifest.folder = u"Hostile"_s;
    QStringList members;
    for (int i = 0; i < count; ++i) {
        const QString app = u"App %1"_s.arg(i);
        const QString file = u"app-%1.png"_s.arg(i);
        writeFile(desk.stage + u'/' + file, png);
        // For i = 7 this is "App 7", shown by app-7.png and tied to org.bench.app7. Names, files
        // and identifiers are all distinct, so no entry replaces another in the manifest.
        manifest.applications.insert(app, { app, file, std::nullopt, u"org.bench.app%1"_s.arg(i) });
        members.append(file);
    }
    writeFile(desk.stage + u"/Hostile_qpak.json"_s, appearance::encodeCustomAppIconManifest(manifest));
    writeFile(desk.stage + u"/deze_icon_pack.txt"_s, "Deze Icon Pack\nDeze version: 0.1\n");
    // The members list must name the manifest and the text file too: the writer gets this list,
    // not the whole stage folder.
    members += { u"Hostile_qpak.json"_s, u"deze_icon_pack.txt"_s };
    if (!desk.pack(members)) {
        state.SkipWithError("the package was not written");
        return;
    }
    desk.importPackage(state);
    // Read after the import from the live icons; compare it with the argument to see how many were
    // taken.
    state.counters["icons_shown"] = double(desk.icons.customAppIcons().size());
}
BENCHMARK(PackageIconPackAt4096)->Arg(50)->Arg(500)->Iterations(1)->Unit(benchmark::kMillisecond);

// --- a Quickly Launch & Favorites archive imported ---

struct LaunchListDesk {
    // The order of these members matters. Each is built from ones above it: the simulated platform
    // lives in the folder, the model on the platform, tracking on the model, then workspaces,
    // launchers and the transfer. Destruction runs the other way, so nothing outlives what it
    // refers to.
    QTemporaryDir dir;
    sim::SimPlatform sim { dir.path() };
    AppModel model { sim.platform() };
    bench::TakingAlerts alerts;
    bench::NoFileDialogs dialogs;
    bench::QuietRequests requests;
    bench::NoCloseResults closeResults;
    bench::NoFolderMenus folderMenus;
    tracking::Tracking tracking { model, sim.platform(), alerts, requests,
        [](const tracking::RuntimeIssue&) {} };
    workspaces::Workspaces workspaces { model, sim.platform(), tracking, alerts, closeResults };
    launchers::Launchers launchers { model, sim.platform(), tracking, workspaces.windowOperations(), alerts,
        requests, folderMenus, nullptr };
    settings::LaunchListTransfer transfer { model, launchers, tracking.periphery().opening, alerts, dialogs,
        sim.platform().paths, sim.platform().clock };
    QString stage = dir.path() + u"/stage"_s;
    QString archive = dir.path() + u"/Deze Quickly Launch & Favorites.zip"_s;

    // A good export whose Quickly Launch settings, or icons, are the hostile ones.
    bool write(const QByteArray& settings, const std::vector<QByteArray>& icons)
    {
        QDir().mkpath(stage);
        QStringList names { u"quickly-launch.plist"_s, u"favorites.json"_s, u"icons.plist"_s };
        writeFile(stage + u"/quickly-launch.plist"_s, settings);
        QJsonArray favorites;
        // One plain favourite at the top level, the same in each case, so that cases differ only
        // in their settings or icons.
        favorites.append(StartFavorite { .id = u"path:/x"_s,
            .name = u"x"_s,
            .kind = u"path"_s,
            .value = u"/x"_s,
            .bundleIdentifier = std::nullopt,
            .parentID = std::nullopt,
            .order = 0 }
                             .toJson());
        writeFile(stage + u"/favorites.json"_s, QJsonDocument(favorites).toJson());
        QVariantMap list;
        // Icon 0 is stored as icon-0.png and listed under item0. With no icons the loop does
        // nothing, and an empty icons.plist is still written and packed.
        for (std::size_t i = 0; i < icons.size(); ++i) {
            const QString member = u"icon-%1.png"_s.arg(i);
            list.insert(u"item%1"_s.arg(i), member);
            writeFile(stage + u'/' + member, icons[i]);
            names.append(member);
        }
        writeFile(stage + u"/icons.plist"_s, *platform::PropertyList::serialize(list));
        // Plain character order, not numeric: icon-10.png comes before icon-2.png, and
        // favorites.json comes first.
        std::ranges::sort(names, [](const QString& a, const QString& b) { return a.compare(b) < 0; });
        return packages::writePortablePackage(
            names, stage, archive, packages::SealPassphrase(builtInPassphrase))
            .has_value();
    }
    void importArchive(benchmark::State& state)
    {
        // The import reports its end through a callback, so the event loop is turned until that
        // comes, in slices of about 5 ms. The flag lives in this scope and must outlast the
        // callback. If the callback runs before readImport returns, the loop is not entered. Its
        // argument is ignored; icons_kept shows the result instead.
        measure(state, [&] {
            bool done = false;
            transfer.readImport(archive, [&](bool) { done = true; });
            while (!done)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        });
    }
};

// Valid settings for the icon cases, so that the icons are the one unusual thing in those
// archives.
const QByteArray goodSettings
    = *platform::PropertyList::serialize(QVariantMap { { u"quickLaunchChrome"_s, true } });

void launchList(benchmark::State& state, const QByteArray& settings, const std::vector<QByteArray>& icons)
{
    LaunchListDesk desk;
    if (!desk.write(settings, icons)) {
        state.SkipWithError("the archive was not written");
        return;
    }
    desk.importArchive(state);
    // Counts what the model holds after the import, so refused icons show as a lower number than
    // was packed.
    state.counters["icons_kept"] = double(desk.model.quicklyLaunchLocalIcons().size());
}

void LaunchListDeepXmlSettings(benchmark::State& state)
{
    launchList(state, test::deeplyNestedXml(175'000), {});
}
void LaunchListSharedReferencesSettings(benchmark::State& state)
{
    launchList(state, test::sharedReferencesBinary(40), {});
}
// Opening a pipe for reading waits until someone opens it for writing, and nobody does here. A
// renderer that followed the image link would therefore hang. The folder is a local of this
// function so that the pipe exists for the whole import.
void LaunchListSvgNamingAPipe(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString pipe = dir.path() + u"/pipe"_s;
    ::mkfifo(QFile::encodeName(pipe).constData(), 0600);
    launchList(state, goodSettings, { svgNaming(pipe) });
}
// The file on disk names itself, and the packed icon names that file. Following the links would
// load the same picture over and over without end.
void LaunchListSvgNamingASelfReferencingOne(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString self = dir.path() + u"/self.svg"_s;
    writeFile(self, svgNaming(self));
    launchList(state, goodSettings, { svgNaming(self) });
}
void LaunchList20MBSvg(benchmark::State& state)
{
    launchList(state, goodSettings, { hugeSvg() });
}
void LaunchList500IconsAt2048(benchmark::State& state)
{
    // The 500 entries share one encoded picture, as QByteArray copies its data only on change.
    // Decoded together they would take 500 × 16 MiB, about 7.8 GiB.
    launchList(state, goodSettings, std::vector<QByteArray>(500, solidPng(2048)));
}
BENCHMARK(LaunchListDeepXmlSettings)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(LaunchListSharedReferencesSettings)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(LaunchListSvgNamingAPipe)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(LaunchListSvgNamingASelfReferencingOne)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(LaunchList20MBSvg)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(LaunchList500IconsAt2048)->Iterations(1)->Unit(benchmark::kMillisecond);

// --- a picture of 16 bits a channel at the pixel cap, decoded for an icon ---

void IconOf16BitsAt4096(benchmark::State& state)
{
    // Eight bytes a pixel make this 128 MiB, twice the same picture at 8 bits a channel. The
    // half-transparent fill gives the alpha channel a real value to carry.
    QImage image(4096, 4096, QImage::Format_RGBA64);
    image.fill(QColor(40, 90, 200, 128));
    const QByteArray png = pngOf(image);
    // Lets the source picture go before measuring, leaving just the encoded bytes.
    image = {};
    bool decoded = false;
    // The decoded image is dropped as soon as it has been turned into a yes or no, but its cost
    // still shows, because the growth is taken from the peak.
    measure(
        state, [&] { decoded = bool(appearance::decodeIconImage(png, appearance::largestThemeIconSide)); });
    state.counters["decoded"] = decoded;
}
BENCHMARK(IconOf16BitsAt4096)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

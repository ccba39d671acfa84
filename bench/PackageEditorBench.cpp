// The package editor's document: the manifest text of 500 entries, an export of 200 icons
// through the package writer, and what the main thread does with 10,000 installed applications
// once the catalogue has read them.
#include "PackageEditorDesk.h"

#include "packages/editor/ApplicationFolderScan.h"
#include "packages/editor/InstalledApplicationIndex.h"

#include <QImage>

#include <benchmark/benchmark.h>

using namespace deze;
using namespace Qt::Literals::StringLiterals;

namespace {

struct EditorDesk : bench::PackageEditorDesk {
    packages::DezePackageDocument document { documentServices() };

    void addEntries(int count, bool withIcons)
    {
        document.startBlankPackage();
        QImage icon(128, 128, QImage::Format_ARGB32);
        for (int i = 0; i < count; ++i) {
            document.addIdentity(u"Application %1"_s.arg(i), u"org.example.app%1"_s.arg(i));
            document.setSelectedField(u"aliases"_s, u"first, second"_s);
            document.setSelectedField(u"colorHex"_s, u"#%1"_s.arg(qint64(i) * 4099 % 0xFFFFFF, 6, 16, QChar(u'0')));
            if (withIcons) {
                icon.fill(QColor::fromHsv(i % 360, 200, 200));
                document.setCustomImage(icon);
            }
        }
    }
};

void RefreshJSONText500Entries(benchmark::State& state)
{
    EditorDesk desk;
    desk.addEntries(500, false);
    for (auto _ : state) {
        desk.document.refreshJSONText();
        benchmark::DoNotOptimize(desk.document.jsonText());
    }
    state.counters["bytes"] = double(desk.document.jsonText().toUtf8().size());
}
BENCHMARK(RefreshJSONText500Entries)->Unit(benchmark::kMillisecond);

void Export200Images(benchmark::State& state)
{
    EditorDesk desk;
    desk.addEntries(200, true);
    desk.document.setName(u"Bench Pack"_s);
    const QString destination = desk.home.filePath(u"bench.qpak"_s);
    for (auto _ : state) {
        if (!desk.document.exportPackage(destination)) {
            state.SkipWithError(desk.document.status().toUtf8().constData());
            break;
        }
    }
    state.counters["package bytes"] = double(QFileInfo(destination).size());
}
BENCHMARK(Export200Images)->Unit(benchmark::kMillisecond)->UseRealTime();

QList<packages::IndexedApplication> tenThousandApplications(const QString& system)
{
    QList<packages::IndexedApplication> installed;
    for (int i = 0; i < 10'000; ++i)
        installed.append(
            { .path = system + (i % 10 == 0 ? u"/vendor/tool%1.desktop"_s : u"/tool%1.desktop"_s).arg(i),
                .name = u"Tool %1"_s.arg((i * 7919) % 10'000) });
    return installed;
}

// The chooser's list alone: each application's id and the sort by name.
void ListTenThousandCandidates(benchmark::State& state)
{
    const QString system = u"/usr/share/applications"_s;
    const QList<packages::IndexedApplication> installed = tenThousandApplications(system);
    const QStringList folders { u"/home/me/.local/share/applications"_s, system };
    for (auto _ : state)
        benchmark::DoNotOptimize(packages::applicationCandidates(installed, folders, folders.front(), false));
}
BENCHMARK(ListTenThousandCandidates)->Unit(benchmark::kMillisecond);

// The chooser's list of 10,000 applications, a tenth of them in subfolders, sorted by name, and
// every one of them added: the main thread's share once the catalogue's read has ended.
void AddTenThousandInstalledApplications(benchmark::State& state)
{
    EditorDesk desk;
    const QString system = u"/usr/share/applications"_s;
    const QList<packages::IndexedApplication> installed = tenThousandApplications(system);
    const QStringList folders { desk.sim.paths.userApplications(), system };
    for (auto _ : state) {
        desk.document.startBlankPackage();
        const auto candidates
            = packages::applicationCandidates(installed, folders, desk.sim.paths.userApplications(), false);
        desk.document.addCandidates(candidates);
        benchmark::DoNotOptimize(desk.document.applications().size());
    }
    state.counters["entries"] = double(desk.document.applications().size());
}
BENCHMARK(AddTenThousandInstalledApplications)->Unit(benchmark::kMillisecond);

} // namespace

// The package editor's document: the manifest text of 500 entries, and an export of 200 icons
// through the package writer.
#include "PackageEditorDesk.h"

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

} // namespace

// The application catalogue over 2,000 desktop entries in two fixture folders (the first search
// of a run waits for this scan), and one match of a search text over the scanned catalogue.
#include "platform/linux/XdgInstalledApplications.h"
#include "startmenu/ApplicationCatalogue.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace deze;
using namespace Qt::StringLiterals;

namespace {

constexpr int entryCount = 2000;

// 1,800 system entries (some in vendor subfolders), 200 in the user's folder, a few hidden.
struct Fixture {
    QTemporaryDir dir;
    QStringList folders { dir.path() + u"/user/applications"_s, dir.path() + u"/system/applications"_s };

    Fixture()
    {
        static const char* const words[] = { "Editor", "Viewer", "Terminal", "Browser", "Player", "Mail",
            "Notes", "Calendar", "Settings", "Tool" };
        for (int i = 0; i < entryCount; ++i) {
            const bool user = i % 10 == 0;
            const QString folder
                = folders[user ? 0 : 1] + (i % 7 == 0 ? u"/vendor%1"_s.arg(i % 13) : QString());
            QDir().mkpath(folder);
            QFile file(folder + u"/org.example.app%1.desktop"_s.arg(i));
            if (!file.open(QIODevice::WriteOnly))
                continue;
            const QByteArray word = words[i % 10];
            file.write("[Desktop Entry]\nType=Application\nName=" + word + " " + QByteArray::number(i)
                + "\nName[de]=" + word + " " + QByteArray::number(i) + " (de)\nGenericName=" + word
                + "\nComment=An application of the fixture\nExec=app" + QByteArray::number(i)
                + " %U\nIcon=app\nCategories=Utility;\nMimeType=text/plain;\n"
                + (i % 97 == 0 ? "NoDisplay=true\n" : "")
                + "\n[Desktop Action new-window]\nName=New Window\nExec=app" + QByteArray::number(i)
                + " --new-window\n");
        }
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void CatalogueScan2000(benchmark::State& state)
{
    native::XdgInstalledApplications installed(fixture().folders, u"de_DE.UTF-8"_s);
    qsizetype found = 0;
    for (auto _ : state) {
        const auto catalogue = startmenu::ApplicationCatalogue::scanSearchableApplications(installed);
        found = catalogue.size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["applications"] = static_cast<double>(found);
}
BENCHMARK(CatalogueScan2000)->Unit(benchmark::kMillisecond);

// The search text of a keystroke over the scanned catalogue: "tool 19" matches a few names at the
// end of the order (the whole catalogue is walked), "e" stops at its 30th match.
void CatalogueMatch2000(benchmark::State& state, const QString& text)
{
    native::XdgInstalledApplications installed(fixture().folders, u"de_DE.UTF-8"_s);
    const auto catalogue = startmenu::ApplicationCatalogue::scanSearchableApplications(installed);
    qsizetype results = 0;
    for (auto _ : state) {
        results = startmenu::ApplicationCatalogue::matching(catalogue, text).size();
        benchmark::DoNotOptimize(results);
    }
    state.counters["results"] = static_cast<double>(results);
}
BENCHMARK_CAPTURE(CatalogueMatch2000, wholeWalk, u"tool 19"_s)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(CatalogueMatch2000, firstThirty, u"e"_s)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

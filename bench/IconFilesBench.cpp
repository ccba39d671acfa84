#include "platform/linux/IconThemes.h"
#include "platform/linux/XdgIconFiles.h"

#include <QIcon>
#include <QProcessEnvironment>

#include <benchmark/benchmark.h>

using namespace deze;

namespace {

// The machine's own icon themes, as the program sees them at start.
native::IconThemes::Setup machineSetup()
{
    return native::IconThemes::setupFor(QProcessEnvironment::systemEnvironment(), QIcon::themeName());
}

// A name asked for the first time walks the theme chain's folders: what every lookup cost while
// nothing was kept. A name no theme has walks them all.
void IconLookupOfANewName(benchmark::State& state)
{
    native::XdgIconFiles files { machineSetup() };
    const bool present = state.range(0) != 0;
    (void)files.iconFile(QStringLiteral("warm-up"), 128); // the theme indexes
    int n = 0;
    for (auto _ : state) {
        // A name of its own each time; the found case asks for xterm's icon at a size of its own.
        const auto file = present ? files.iconFile(QStringLiteral("mini.xterm"), 16 + (n++ % 100000))
                                  : files.iconFile(QStringLiteral("no-such-icon-%1").arg(n++), 128);
        benchmark::DoNotOptimize(file);
    }
}
BENCHMARK(IconLookupOfANewName)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// The first lookup of a program's life: it reads the chain's theme indexes (hicolor's lists some
// five hundred folders) and which of their folders exist. On the start's path.
void FirstIconLookup(benchmark::State& state)
{
    const auto setup = machineSetup();
    for (auto _ : state) {
        native::XdgIconFiles files { setup };
        benchmark::DoNotOptimize(files.iconFile(QStringLiteral("mini.xterm"), 32));
    }
}
BENCHMARK(FirstIconLookup)->Unit(benchmark::kMillisecond);

// A name asked again (every row drawn, every new process of the same program).
void IconLookupOfAKeptName(benchmark::State& state)
{
    native::XdgIconFiles files { machineSetup() };
    const QString name = state.range(0) != 0 ? QStringLiteral("mini.xterm") : QStringLiteral("no-such-icon");
    (void)files.iconFile(name, 128);
    for (auto _ : state)
        benchmark::DoNotOptimize(files.iconFile(name, 128));
}
BENCHMARK(IconLookupOfAKeptName)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

} // namespace

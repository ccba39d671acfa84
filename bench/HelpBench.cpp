#include "platform/sim/SimPlatform.h"
#include "settings/help/HelpSections.h"
#include "settings/views/help/HelpView.h"

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace deze;

namespace {

// Every help view and the settings search parse the shipped document anew.
void ParseShippedHelp(benchmark::State& state)
{
    const QString document = settings::helpDocument();
    for (auto _ : state)
        benchmark::DoNotOptimize(settings::helpSectionsOf(document));
    state.SetBytesProcessed(state.iterations() * document.size() * 2);
}
BENCHMARK(ParseShippedHelp)->Unit(benchmark::kMicrosecond);

// A help view built and painted once, as the Help tab or the help panel first shows it.
void HelpViewFirstPaint(benchmark::State& state)
{
    QTemporaryDir dir;
    sim::SimPlatform sim(dir.path());
    QImage target(800, 650, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        settings::HelpView view(
            { .inTab = state.range(0) == 1, .sections = settings::helpSections() }, sim.platform().scheduler);
        view.resize(800, 650);
        view.render(&target);
    }
}
BENCHMARK(HelpViewFirstPaint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

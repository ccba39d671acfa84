#include "settings/help/HelpSections.h"
#include "settings/search/SettingsSearchIndex.h"
#include "settings/search/SettingsSearchMatching.h"

#include <benchmark/benchmark.h>

using namespace deze;

namespace {

// What the first query pays once: the shipped help parsed and its sections and phrases indexed.
void FirstBuildOfTheHelpEntries(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(settings::settingsSearchHelpEntriesOf(settings::helpSections()));
    state.counters["entries"] = double(settings::settingsSearchHelpEntries().size());
}
BENCHMARK(FirstBuildOfTheHelpEntries)->Unit(benchmark::kMicrosecond);

// Every keystroke in the sheet: a three-word query over the fixed and the help entries.
void SettingsSearchResultsThreeWords(benchmark::State& state)
{
    settings::settingsSearchHelpEntries();
    const QString query = QStringLiteral("glass tab colour");
    for (auto _ : state)
        benchmark::DoNotOptimize(settings::settingsSearchResults(query));
    state.counters["candidates"] = double(
        settings::settingsSearchFixedEntries().size() + settings::settingsSearchHelpEntries().size());
}
BENCHMARK(SettingsSearchResultsThreeWords)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

#include "model/AppModel.h"
#include "settings/presets/SettingsLines.h"

#include <QVariantMap>

#include <benchmark/benchmark.h>

using namespace deze;

namespace {

// The "Current Settings" pane: every stored key, the table's settings plus many of the views'
// own, listed as lines. The domain is the model's whole stored dictionary widened to the size
// given.
void CurrentSettingLinesOverTheWholeDomain(benchmark::State& state)
{
    QVariantMap domain;
    for (SettingId id = SettingId {}; std::size_t(id) < settingCount; id = SettingId(std::size_t(id) + 1))
        domain.insert(QString(settingInfo(id).key), AppModel::defaultStoredForm(id));
    for (int i = 0; domain.size() < state.range(0); ++i)
        domain.insert(QStringLiteral("viewOwnKey%1").arg(i), i % 2 == 0 ? QVariant(i) : QVariant(true));
    for (auto _ : state)
        benchmark::DoNotOptimize(settings::settingLines(domain));
    state.counters["keys"] = double(domain.size());
}
BENCHMARK(CurrentSettingLinesOverTheWholeDomain)->Arg(400)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

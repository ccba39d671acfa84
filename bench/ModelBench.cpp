/*
 * Times three costs of the settings model: building it over a saved preferences file, changing one
 * setting and saving, and changing a setting with no save. The first two lay a FileDefaults on a
 * temporary folder over the simulated platform, while the third keeps that platform's own
 * defaults. The defaults, the bundle and the model are declared in that order, so the model is
 * destroyed before what it was built on.
 */
#include "BuildConfig.h"
#include "model/AppModel.h"
#include "platform/linux/FileDefaults.h"
#include "platform/sim/SimPlatform.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace deze;

namespace {

// A preferences file that holds every setting with a value that is not its default.
void writeFullDomain(const QString& folder, sim::SimPlatform& sim)
{
    native::FileDefaults defaults(folder);
    platform::Platform bundle = sim.platform().withDefaults(defaults);
    AppModel model(bundle);
    model.set(setting::barOpacity, 0.5);
    model.set(setting::blacklist, QStringList { QStringLiteral("Mail"), QStringLiteral("Notes") });
    model.set(setting::taskOrder, QStringList(200, QStringLiteral("cg:100:2000")));
    model.persist(SettingId::taskOrder);
    model.saveAllSettings();
}

void CreateModelReadingEverySetting(benchmark::State& state)
{
    QTemporaryDir dir;
    sim::SimPlatform sim(dir.path());
    writeFullDomain(dir.path(), sim);
    for (auto _ : state) {
        // Opened anew in each pass, so the time covers the FileDefaults as well as the model; one
        // object kept outside the loop would leave its cost out.
        native::FileDefaults defaults(dir.path());
        platform::Platform bundle = sim.platform().withDefaults(defaults);
        AppModel model(bundle);
        benchmark::DoNotOptimize(model.barOpacity());
    }
    state.counters["settings"] = double(settingCount);
}
BENCHMARK(CreateModelReadingEverySetting)->Unit(benchmark::kMicrosecond);

void SaveAllSettings(benchmark::State& state)
{
    QTemporaryDir dir;
    sim::SimPlatform sim(dir.path());
    native::FileDefaults defaults(dir.path());
    platform::Platform bundle = sim.platform().withDefaults(defaults);
    AppModel model(bundle);
    // The first pass saves 0.11, and the value climbs by 0.01 until it has passed 0.9, then starts
    // again at 0.1.
    double opacity = 0.1;
    for (auto _ : state) {
        // A real change each time, so every save writes the file.
        opacity = opacity > 0.9 ? 0.1 : opacity + 0.01;
        model.set(setting::barOpacity, opacity);
        model.saveAllSettings();
    }
}
BENCHMARK(SaveAllSettings)->Unit(benchmark::kMicrosecond);

void SettingChangeWithoutSave(benchmark::State& state)
{
    QTemporaryDir dir;
    sim::SimPlatform sim(dir.path());
    AppModel model(sim.platform());
    // Gives 1, 2 and so on to 999, then 0, so two calls in a row pass different values.
    int n = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(model.set(setting::autoHideDelayMS, (++n % 1000)));
}
BENCHMARK(SettingChangeWithoutSave);

} // namespace

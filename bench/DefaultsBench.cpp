/*
 * Times saving and loading one settings domain of 600 keys through file-backed defaults in a
 * temporary folder. Both benchmarks fill the domain with the same mixed values. The save keeps one
 * FileDefaults and writes after each change, while the load writes once and then opens the folder
 * through a new FileDefaults in each pass.
 */
#include "platform/linux/FileDefaults.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace deze;

namespace {

// About the size of the program's own domain: 600 keys of every kind.
void fill(platform::DefaultsDomain& domain)
{
    for (int i = 0; i < 600; ++i) {
        const QString key = QStringLiteral("setting%1").arg(i);
        // The remainder picks the kind, so there are 100 keys of each: key 27 leaves 3 and is
        // stored as the text "Custom:#00001b".
        switch (i % 6) {
        case 0:
            (void)domain.setValue(key, i % 2 == 0);
            break;
        case 1:
            (void)domain.setValue(key, qlonglong(i * 37));
            break;
        case 2:
            (void)domain.setValue(key, i * 0.25);
            break;
        case 3:
            (void)domain.setValue(key, QStringLiteral("Custom:#%1").arg(i, 6, 16, QLatin1Char('0')));
            break;
        case 4:
            (void)domain.setValue(key, QByteArray(R"([{"id":"auto:com.example","name":"Example"}])"));
            break;
        default:
            (void)domain.setValue(
                key, QVariantList { QStringLiteral("bundle:a"), QStringLiteral("bundle:b") });
            break;
        }
    }
}

void SaveDomainOf600Keys(benchmark::State& state)
{
    QTemporaryDir dir;
    native::FileDefaults defaults(dir.path());
    auto& domain = defaults.domain(QStringLiteral("com.dezesoftware.deze"));
    fill(domain);
    // setting1 is an integer key that fill set to 37, so the counter replaces a value of the same
    // kind and the domain stays at 600 keys.
    int n = 0;
    for (auto _ : state) {
        // Change one key so every save really writes.
        (void)domain.setValue(QStringLiteral("setting1"), qlonglong(++n));
        if (!domain.synchronize())
            state.SkipWithError("write failed");
    }
}
BENCHMARK(SaveDomainOf600Keys)->Unit(benchmark::kMicrosecond);

void LoadDomainOf600Keys(benchmark::State& state)
{
    QTemporaryDir dir;
    {
        native::FileDefaults defaults(dir.path());
        auto& domain = defaults.domain(QStringLiteral("com.dezesoftware.deze"));
        fill(domain);
        (void)domain.synchronize();
    }
    for (auto _ : state) {
        // A new object in each pass starts with nothing an earlier pass read; building and
        // destroying it count in the time.
        native::FileDefaults defaults(dir.path());
        benchmark::DoNotOptimize(
            defaults.domain(QStringLiteral("com.dezesoftware.deze")).dictionary().size());
    }
}
BENCHMARK(LoadDomainOf600Keys)->Unit(benchmark::kMicrosecond);

} // namespace

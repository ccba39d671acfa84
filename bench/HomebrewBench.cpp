// Reading a large List Installed or search output into packages: 20,000 lines of formulae and
// casks with Homebrew's messages and the console's own lines among them.
#include "tools/homebrew/DezeHomebrew.h"

#include <benchmark/benchmark.h>

using namespace deze::tools;

namespace {

QString output(int lines)
{
    QString text;
    for (int i = 0; i < lines; ++i) {
        if (i == 0)
            text += QStringLiteral("==> Formulae\n");
        else if (i == lines / 2)
            text += QStringLiteral("==> Casks\n");
        else if (i % 50 == 0)
            text += QStringLiteral("Warning: package-%1 is deprecated\n").arg(i);
        else
            text += QStringLiteral("  package-%1\t\n").arg(i);
    }
    return text + QStringLiteral("[Done]\n");
}

void BM_ParsePackages20000Lines(benchmark::State& state)
{
    const QString text = output(20'000);
    for (auto _ : state) {
        const auto packages = DezeHomebrew::parsePackages(text);
        benchmark::DoNotOptimize(packages.size());
    }
}
BENCHMARK(BM_ParsePackages20000Lines)->Unit(benchmark::kMillisecond);

} // namespace

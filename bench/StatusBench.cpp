// One processor-load sample of the CPU meter: on this machine's /proc, and on a fake tree of
// 1,000 processes.
//   build/bench/deze_status_bench
#include "model/AppModel.h"
#include "platform/linux/ProcCpuStatistics.h"
#include "platform/sim/SimPlatform.h"
#include "taskbar/status/CpuMeter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace deze;
using namespace Qt::StringLiterals;

struct Setup {
    QTemporaryDir home;
    sim::SimPlatform sim { home.path() };
    AppModel model { sim.platform() };
    Setup() { model.set(setting::mediaShowCPU, true); }
};

void sample(benchmark::State& state, const QString& root)
{
    Setup setup;
    native::ProcCpuStatistics statistics(root);
    taskbar::CpuMeter meter(setup.model, statistics);
    meter.sampleCPUUsage();
    for (auto _ : state)
        meter.sampleCPUUsage();
}

void BM_CpuSampleThisMachine(benchmark::State& state)
{
    sample(state, u"/proc"_s);
}
BENCHMARK(BM_CpuSampleThisMachine)->Unit(benchmark::kMicrosecond);

void BM_CpuSampleFakeTreeOf1000(benchmark::State& state)
{
    QTemporaryDir tree;
    QFile stat(tree.path() + u"/stat"_s);
    if (!stat.open(QIODevice::WriteOnly))
        return state.SkipWithError("no temporary folder");
    stat.write("cpu  100 0 100 800 0 0 0 0\n");
    stat.close();
    for (int pid = 1; pid <= 1000; ++pid) {
        QDir().mkpath(tree.path() + u'/' + QString::number(pid));
        QFile file(tree.path() + u'/' + QString::number(pid) + u"/stat"_s);
        if (!file.open(QIODevice::WriteOnly))
            return state.SkipWithError("no temporary folder");
        file.write(QByteArray::number(pid) + " (worker (x) " + QByteArray::number(pid)
            + ") S 1 2 3 4 5 6 7 8 9 10 " + QByteArray::number(pid * 3) + " 7 0 0 20 0 1 0 100");
    }
    sample(state, tree.path());
}
BENCHMARK(BM_CpuSampleFakeTreeOf1000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

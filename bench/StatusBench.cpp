// One processor-load sample of the CPU meter: on this machine's /proc, and on a fake tree of
// 1,000 processes; and one painting of the bar's status area (battery, attention column, clock).
//   build/bench/deze_status_bench
#include "QuietServices.h"
#include "model/AppModel.h"
#include "platform/linux/ProcCpuStatistics.h"
#include "platform/sim/SimPlatform.h"
#include "taskbar/status/CpuMeter.h"
#include "taskbar/status/StatusServices.h"
#include "taskbar/status/views/AttentionSlotView.h"
#include "taskbar/status/views/ClockView.h"
#include "taskbar/view/views/StatusAreaView.h"
#include "taskbar/view/views/TaskbarView.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace deze;
using namespace Qt::StringLiterals;

// Members are built in the order they are declared: the folder first, then the platform on its
// path, then the model on that platform. They are destroyed in reverse, so reordering them would
// break both.
struct Setup {
    QTemporaryDir home;
    sim::SimPlatform sim { home.path() };
    AppModel model { sim.platform() };
    // The processor display is turned on in the model before a meter or a view is built on it, so
    // both start with the setting in place.
    Setup() { model.set(setting::mediaShowCPU, true); }
};

void sample(benchmark::State& state, const QString& root)
{
    Setup setup;
    native::ProcCpuStatistics statistics(root);
    taskbar::CpuMeter meter(setup.model, statistics);
    // One sample before the loop keeps out of the timing whatever the meter does only the first
    // time; the measured samples each have a predecessor.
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
    // The folder is deleted when this object goes out of scope, so it has to outlive the call to
    // sample at the end.
    QTemporaryDir tree;
    QFile stat(tree.path() + u"/stat"_s);
    if (!stat.open(QIODevice::WriteOnly))
        return state.SkipWithError("no temporary folder");
    // The total line in the format of /proc/stat: 100 user, 0 nice, 100 system and 800 idle ticks,
    // 1,000 in all. The file is never rewritten, so successive samples read the same totals.
    stat.write("cpu  100 0 100 800 0 0 0 0\n");
    stat.close();
    for (int pid = 1; pid <= 1000; ++pid) {
        // Opening a file does not create its parent folder, so this comes first. Its result is not
        // looked at: a folder that could not be made shows up as the failed open below.
        QDir().mkpath(tree.path() + u'/' + QString::number(pid));
        QFile file(tree.path() + u'/' + QString::number(pid) + u"/stat"_s);
        if (!file.open(QIODevice::WriteOnly))
            return state.SkipWithError("no temporary folder");
        // The process name holds a space and parentheses, so the fields start after the last
        // closing one. The ten numbers behind the state lead up to user time, pid * 3, and system
        // time, 7: process 10 reads 30 and 7, 37 ticks together.
        file.write(QByteArray::number(pid) + " (worker (x) " + QByteArray::number(pid)
            + ") S 1 2 3 4 5 6 7 8 9 10 " + QByteArray::number(pid * 3) + " 7 0 0 20 0 1 0 100");
    }
    sample(state, tree.path());
}
BENCHMARK(BM_CpuSampleFakeTreeOf1000)->Unit(benchmark::kMicrosecond);

// The bar with the media controls in it, a battery at 45 % on mains, two applications asking for
// attention and the clock on: one painting of the status area, the attention column and the
// clock, as the bar's row paints them.
void BM_PaintStatusArea(benchmark::State& state)
{
    Setup setup;
    setup.model.set(setting::mediaSliderDisplay, u"Taskbar"_s);
    setup.model.set(setting::showTimeAndDate, true);
    setup.sim.power.setSources({ { 45.0, 100.0, true, platform::acPowerState } });
    AttentionList apps;
    for (const auto* name : { "Mail", "Chat" }) {
        AttentionAppItem item;
        item.id = QString::fromLatin1(name);
        item.name = item.id;
        item.processIdentifier = 42;
        apps.append(item);
    }
    setup.model.set(state::attentionApps, apps);
    taskbar::StatusServices services(setup.model, setup.sim.platform(), [] {});
    // Only the address of the services is kept here, so they are declared before the view and
    // outlive it.
    taskbar::TaskbarView::RowServices rows;
    rows.status = &services;
    bench::QuietRequests requests;
    taskbar::TaskbarView view(setup.model, setup.sim.platform(), requests, nullptr, rows);
    view.resize(1440, 39);
    view.show();
    // Timers due in the first tenth of a simulated second run, then Qt delivers its posted events,
    // so the view has settled before its parts are looked up.
    setup.sim.clock.advanceSeconds(0.1);
    QCoreApplication::processEvents();
    // A part that was not built comes back as null. The check below ends the benchmark before the
    // loop would call render on it.
    const QList<QWidget*> parts { view.findChild<taskbar::StatusAreaView*>(),
        view.findChild<taskbar::AttentionSlotView*>(), view.findChild<taskbar::ClockView*>() };
    for (QWidget* part : parts)
        if (!part)
            return state.SkipWithError("the status area was not built");
    QImage target(view.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        target.fill(Qt::transparent);
        QPainter painter(&target);
        // Each part is painted at its own origin in the view's coordinates, so the three land
        // where the bar has them. DrawChildren alone leaves out the window background.
        for (QWidget* part : parts)
            part->render(&painter, part->mapTo(&view, QPoint(0, 0)), {}, QWidget::DrawChildren);
    }
}
BENCHMARK(BM_PaintStatusArea)->Unit(benchmark::kMicrosecond);

} // namespace

// The cost of one drag move over the task row: the zone of the pointer's position becomes the
// row's cue, and every slot's cue overlay is told to repaint when it changed.
#include "QuietServices.h"
#include "RecordingTaskCommands.h"
#include "appearance/views/TabSystemColorPicker.h"
#include "model/AppModel.h"
#include "platform/sim/SimPlatform.h"
#include "taskbar/effects/RevealPulse.h"
#include "taskbar/taskrow/TaskTabDrops.h"
#include "taskbar/taskrow/views/TaskRowView.h"
#include "taskbar/taskrow/views/WorkspacePopupPanel.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace deze {
namespace {

void ZoneCueOnly(benchmark::State& state)
{
    double x = 0;
    for (auto _ : state) {
        x = x >= 120 ? 0 : x + 3;
        benchmark::DoNotOptimize(dropZoneCue(x, 120, u"w17"_s));
    }
}
BENCHMARK(ZoneCueOnly);

// A drag moving over the tabs of a row of `range(0)` window tabs, 3 points per move.
void ZoneCuePerDragMove(benchmark::State& state)
{
    QTemporaryDir dir;
    sim::SimPlatform sim { dir.path() };
    AppModel model { sim.platform() };
    test::RecordingTaskCommands commands;
    bench::QuietRequests requests;
    RevealPulse pulse(model, sim.platform().clock);
    WorkspacePopupPanelController popup;
    appearance::TabSystemColorPicker colorPicker;
    TaskRow row({ model, sim.platform(), commands, requests, pulse, popup, colorPicker });
    TaskRowView view(row);
    QList<TaskbarEntry> entries;
    QList<double> widths;
    for (int i = 0; i < state.range(0); ++i) {
        RunningAppItem t;
        t.id = u"w%1"_s.arg(i);
        t.name = t.id;
        t.appName = u"Example"_s;
        t.processIdentifier = 100 + i;
        entries << TaskbarEntry { t.id, t, std::nullopt };
        widths << 120;
    }
    view.setEntries(entries, widths, int(entries.size()), {});
    row.beginDrag(u"w0"_s, { u"w0"_s });
    double x = 0;
    int tab = 0;
    for (auto _ : state) {
        x += 3;
        if (x >= 120) {
            x = 0;
            tab = (tab + 1) % int(entries.size());
        }
        row.hoverTab(entries[tab].id, x, 120);
    }
    row.finishDrag();
}
BENCHMARK(ZoneCuePerDragMove)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace deze

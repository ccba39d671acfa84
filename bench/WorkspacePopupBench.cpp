/*
 * Measures how long the workspace popup takes to open and paint, using the real model, tracking,
 * workspaces and color objects over a simulated platform. All of these are built once, outside the
 * timed loop, each from the ones declared before it. A pass shows the panel and renders it to an
 * image; closing and deleting it happen with the timer paused.
 */
#include "QuietServices.h"
#include "app/ComponentTaskCommands.h"
#include "app/TrackingAppColorsHost.h"
#include "appearance/AppColors.h"
#include "appearance/views/TabSystemColorPicker.h"
#include "model/AppModel.h"
#include "platform/sim/SimPlatform.h"
#include "taskbar/taskrow/views/WorkspacePopupPanel.h"
#include "tracking/Tracking.h"
#include "tracking/icons/AppIcons.h"
#include "workspaces/Workspaces.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace deze;
using namespace Qt::StringLiterals;

namespace {

// Opening the workspace list with ten workspaces (a desktop and nine full-screen ones) until it
// has painted once: the panel made, the rows built with what tracking knows of each, placed and
// drawn.
void OpenTenWorkspaceList(benchmark::State& state)
{
    QTemporaryDir dir;
    sim::SimPlatform sim { dir.path() };
    AppModel model { sim.platform() };
    bench::ClosedAlerts alerts;
    bench::QuietRequests requests;
    tracking::Tracking tracking { model, sim.platform(), alerts, requests, [](const tracking::RuntimeIssue&) {} };
    bench::NoCloseResults closeResults;
    workspaces::Workspaces workspaces { model, sim.platform(), tracking, alerts, closeResults };
    app::TrackingAppColorsHost colorsHost { tracking, workspaces };
    appearance::AppColors colors { model, tracking.appIcons().customIcons(), colorsHost };
    app::ComponentTaskCommands actions { model, tracking, workspaces, workspaces.windowOperations(), colors };
    appearance::TabSystemColorPicker colorPicker;
    WorkspacePopupPanelController popup;

    WorkspaceList list;
    // Ids count from 1: i = 0 gives "1", the desktop, and i = 3 gives "4", "Workspace 4", the
    // current one.
    for (int i = 0; i < 10; ++i)
        list << ManagedWorkspaceTask { .id = QString::number(i + 1),
            .spaceID = std::uint64_t(i + 1),
            .name = i == 0 ? u"Desktop"_s : u"Workspace %1"_s.arg(i + 1),
            .isDesktopSpace = i == 0,
            .isCurrent = i == 3 };
    model.set(state::managedWorkspaceTasks, list);
    const QRectF anchor(100, 10, 48, 28);
    QImage painted;
    for (auto _ : state) {
        popup.showPanel(anchor, { model, sim.platform(), actions, colorPicker }, list);
        // grab() renders the widget at once, so the paint falls inside the timed part without
        // waiting for the event loop.
        painted = popup.panel()->grab().toImage();
        benchmark::DoNotOptimize(painted.constBits());
        state.PauseTiming();
        popup.closePanel();
        // No event loop runs here, so objects passed to deleteLater() would pile up from pass to
        // pass unless their deletion is delivered explicitly.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["rows"] = double(list.size());
}
BENCHMARK(OpenTenWorkspaceList)->Unit(benchmark::kMillisecond);

} // namespace

// Building the taskbar panels for two screens, and laying out the taskbar's main content.
//   build/bench/deze_panels_bench
#include "QuietServices.h"
#include "model/AppModel.h"
#include "panels/PanelGeometry.h"
#include "panels/views/TaskbarPanelController.h"
#include "platform/sim/SimPlatform.h"
#include "platform/sim/SimScreens.h"
#include "support/QuietTaskbarPeers.h"
#include "taskbar/view/views/TaskbarView.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace deze;
using namespace Qt::StringLiterals;

struct Setup {
    QTemporaryDir home;
    sim::SimPlatform sim { home.path() };
    AppModel model { sim.platform() };
    bench::QuietRequests requests;
    test::QuietTaskbarPeers peers;

    explicit Setup(const QString& location)
    {
        auto& screens = static_cast<sim::SimScreens&>(sim.desktop.screens());
        screens.setScreens({
            platform::ScreenInfo {
                u"one"_s, QRectF(0, 0, 1920, 1080), QRectF(0, 25, 1920, 1055), 1.0, QSize(1920, 1080) },
            platform::ScreenInfo {
                u"two"_s, QRectF(1920, 0, 2560, 1440), QRectF(1920, 0, 2560, 1440), 1.0, QSize(2560, 1440) },
        });
        sim.clock.runDue();
        model.set(setting::taskbarLocation, location);
    }
};

void BuildPanelsForTwoScreens(benchmark::State& state, const char* location)
{
    Setup setup { QString::fromLatin1(location) };
    panels::TaskbarPanelController controller(setup.model, setup.sim.platform(), setup.requests, setup.peers);
    for (auto _ : state) {
        controller.rebuildTaskbarPanels();
        benchmark::DoNotOptimize(controller.panels().size());
    }
}
BENCHMARK_CAPTURE(BuildPanelsForTwoScreens, bottomL, "bottomL")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BuildPanelsForTwoScreens, topL, "topL")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BuildPanelsForTwoScreens, rightSide, "rightSide")->Unit(benchmark::kMicrosecond);

// A relayout of the main content: the bar's plan, its rows and regions for a new size.
void LayOutMainContent(benchmark::State& state, const char* location)
{
    Setup setup { QString::fromLatin1(location) };
    taskbar::TaskbarView view(setup.model, setup.sim.platform(), setup.requests, {});
    view.show();
    const bool side = QString::fromLatin1(location).endsWith(u"Side"_s);
    int i = 0;
    for (auto _ : state) {
        const int extent = 1900 + (i++ % 40);
        view.resize(side ? QSize(34, extent) : QSize(extent, 34));
        benchmark::DoNotOptimize(view.mainRowRect());
    }
}
BENCHMARK_CAPTURE(LayOutMainContent, bottomL, "bottomL")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LayOutMainContent, topR, "topR")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LayOutMainContent, leftSide, "leftSide")->Unit(benchmark::kMicrosecond);

// One auto-hide tick over the panels of two screens with the bar shown: every rule runs, and as
// the clock stands still the delay never passes, so the bar stays for the next pass.
void AutoHideTickTwoScreens(benchmark::State& state, bool pointerOnBar)
{
    Setup setup { u"bottomL"_s };
    setup.model.set(setting::autoHideEnabled, true);
    panels::TaskbarPanelController controller(setup.model, setup.sim.platform(), setup.requests, setup.peers);
    controller.rebuildTaskbarPanels();
    setup.sim.clock.runDue();
    setup.sim.desktop.pointer = pointerOnBar ? QPointF(900, 1070) : QPointF(900, 500);
    for (auto _ : state) {
        controller.autoHideTick();
        benchmark::DoNotOptimize(controller.panelsAreFullyHidden());
    }
    state.counters["panels"] = static_cast<double>(controller.panels().size());
}
BENCHMARK_CAPTURE(AutoHideTickTwoScreens, pointerAway, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(AutoHideTickTwoScreens, pointerOnBar, true)->Unit(benchmark::kMicrosecond);

// The frames of every location on both screens, in screen points.
void PanelFramesAllLocations(benchmark::State& state)
{
    const panels::ScreenFrames screens[] = { { { 0, 0, 1920, 1080 }, { 0, 0, 1920, 1055 } },
        { { 1920, 0, 2560, 1440 }, { 1920, 0, 2560, 1440 } } };
    const QString locations[] = { u"bottomL"_s, u"bottomR"_s, u"topL"_s, u"topR"_s, u"topOnTop"_s,
        u"topOnTopR"_s, u"leftSide"_s, u"rightSide"_s, u"leftAlt"_s };
    for (auto _ : state)
        for (const auto& screen : screens)
            for (const QString& loc : locations)
                benchmark::DoNotOptimize(panels::taskbarPanelFrame(loc, 39, screen, false));
}
BENCHMARK(PanelFramesAllLocations);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform says, for every panel, that it cannot shape or stack windows.
    qputenv("QT_LOGGING_RULES", "qt.qpa.*=false");
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

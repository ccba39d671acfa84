// The switcher's show path on the simulated desktop: the synchronous refresh, the groups, the
// lists, the strips and the navigation, then the dismissal, with 50 and 500 windows (ten windows
// per application) and a panel that draws nothing.
#include "BuildConfig.h"
#include "QuietServices.h"
#include "model/AppModel.h"
#include "platform/InputEvents.h"
#include "platform/sim/SimPlatform.h"
#include "switcher/PivoSwitcherController.h"
#include "tracking/Tracking.h"
#include "tracking/accessibility/BackgroundAsk.h"
#include "workspaces/Workspaces.h"

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace deze;

namespace {

// Keeps nothing but the visible flag, so that the controller gets a consistent answer: true after
// showOnScreen, false after orderOut, unchanged by orderFront.
class QuietPanel final : public switcher::SwitcherPanel {
public:
    bool isVisible() const override { return visible; }
    void showOnScreen(const QRectF&) override { visible = true; }
    void orderFront() override { }
    void orderOut() override { visible = false; }
    bool visible = false;
};

// The constructor builds model, tracking, workspaces and controller in that order, each taking
// references to the earlier ones. The members are declared in the same order, so the controller
// goes first on destruction and nothing outlives what it refers to.
struct Desktop {
    explicit Desktop(int windows)
    {
        // Written before the model and the tracking exist, so a value read while they are
        // constructed is already this one.
        sim.defaults.domain(QString::fromLatin1(build::bundleIdentifier))
            .setValue(QStringLiteral("expertHeavyLoadMethodTwo"), false);
        model = std::make_unique<AppModel>(sim.platform());
        model->set(state::accessibilityTrusted, true);
        model->set(state::initialWindowListReady, true);
        model->set(setting::piVoPreviewMode, QStringLiteral("No Preview"));
        tracking = std::make_unique<tracking::Tracking>(
            *model, sim.platform(), alerts, requests, [](const tracking::RuntimeIssue&) {});
        // The job runs inline, on the calling thread, and is finished when the executor returns.
        // Its cost therefore falls inside the measured call and does not depend on thread
        // scheduling.
        tracking->backgroundAsk().setExecutor([](std::function<void()> job) { job(); });
        workspaces
            = std::make_unique<workspaces::Workspaces>(*model, sim.platform(), *tracking, alerts, results);
        // Integer division: 50 windows make 5 applications and 500 make 50. A count that is no
        // multiple of ten is rounded down, and one below ten gives an empty desktop.
        for (int a = 0; a < windows / 10; ++a) {
            const auto pid = sim.desktop
                                 .addApplication(QStringLiteral("org.example.app%1").arg(a),
                                     QStringLiteral("App %1").arg(a))
                                 .pid;
            for (int w = 0; w < 10; ++w)
                sim.desktop.addWindow(pid, QStringLiteral("Window %1.%2").arg(a).arg(w));
        }
        // Callbacks the new applications and windows left due on the simulated clock run first;
        // then the refresh publishes the task list, before the controller is built.
        sim.clock.runDue();
        tracking->refreshRunningApps({ .publish = true });
        controller = std::make_unique<switcher::PivoSwitcherController>(
            *model, sim.platform(), *tracking, *workspaces,
            [](switcher::PivoSwitcherState&, switcher::SwitcherViewActions&) {
                return std::make_unique<QuietPanel>();
            },
            switcher::SwitcherOptions { .exitProcess = [](int) {}, .watchdogThread = false });
        // Control is reported as held from here on; nothing in the benchmark releases it.
        sim.hotKeys.setModifierFlags(platform::keys::ControlFlag);
        sim.clock.runDue();
    }

    QTemporaryDir home;
    sim::SimPlatform sim { home.path() };
    bench::ClosedAlerts alerts;
    bench::QuietRequests requests;
    bench::NoCloseResults results;
    std::unique_ptr<AppModel> model;
    std::unique_ptr<tracking::Tracking> tracking;
    std::unique_ptr<workspaces::Workspaces> workspaces;
    std::unique_ptr<switcher::PivoSwitcherController> controller;
};

void SwitcherShowModelWork(benchmark::State& state)
{
    Desktop desktop(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        desktop.controller->showSwitcher(false);
        benchmark::DoNotOptimize(desktop.controller->navigation().size());
        // The dismissal is needed so that the next pass shows the switcher from hidden again, but
        // it runs with the timer stopped and is not part of the result.
        state.PauseTiming();
        desktop.controller->dismissSwitcher();
        state.ResumeTiming();
    }
    // The last pass left the switcher dismissed, so it is shown once more, untimed, to read the
    // number of navigation stops.
    desktop.controller->showSwitcher(false);
    state.counters["stops"] = static_cast<double>(desktop.controller->navigation().size());
}
BENCHMARK(SwitcherShowModelWork)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform plugin when the application object is constructed, so this must come
    // before it. It replaces a value already set in the environment.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QLoggingCategory::setFilterRules(QStringLiteral("deze.*=false"));
    // Has to exist before the benchmarks run and to live until they end. Qt takes the arguments it
    // knows out of argc and argv, and the benchmark library then parses what is left.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

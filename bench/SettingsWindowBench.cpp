#include "QuietServices.h"

#include "app/views/Composition.h"
#include "app/views/CompositionParts.h"
#include "platform/sim/SimPlatform.h"
#include "settings/LaunchListWindowController.h"
#include "settings/SettingsTabState.h"
#include "settings/views/SettingsTabView.h"
#include "shell/TaskbarDialogs.h"
#include "shell/views/ContentModals.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <malloc.h>

using namespace deze;

namespace {

// The program's own windows run as alerts do: closed at once.
struct ClosedDialogs final : shell::TaskbarDialogs {
    int presentTaskbarDialog(QDialog&, const QString&, double) override { return 0; }
};

// The whole program on the simulated desktop, started, its Settings window not yet opened.
struct Program {
    QTemporaryDir dir;
    sim::SimPlatform sim { dir.path() };
    bench::ClosedAlerts alerts;
    ClosedDialogs dialogs;
    shell::ContentModals modals { sim.platform().scheduler };
    app::Composition composition { sim.platform(), alerts, dialogs, modals, options() };

    Program() { composition.start(); }
    static app::Composition::Options options()
    {
        app::Composition::Options o;
        o.endApplication = [] {};
        return o;
    }
    void paintSettingsWindow()
    {
        if (QWidget* window = composition.parts()->settingsWindow.settingsPanel.panel())
            (void)window->grab();
    }
};

// From the request to the painted window: the frame and the Settings tab's page are built.
void SettingsWindowFirstOpening(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto program = std::make_unique<Program>();
        state.ResumeTiming();
        program->composition.showSettingsTab(shell::LaunchListTab::settings);
        program->paintSettingsWindow();
        state.PauseTiming();
        program.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(SettingsWindowFirstOpening)->Unit(benchmark::kMillisecond)->Iterations(10);

// Switching between two tabs whose pages exist, painted each time.
void SettingsWindowTabSwitch(benchmark::State& state)
{
    Program program;
    program.composition.showSettingsTab(shell::LaunchListTab::settings);
    auto& tabs = program.composition.parts()->views.launchList.state();
    tabs.selectTab(settings::LaunchListTab::help);
    program.paintSettingsWindow();
    bool help = false;
    for (auto _ : state) {
        help = !help;
        tabs.selectTab(help ? settings::LaunchListTab::settings : settings::LaunchListTab::help);
        program.paintSettingsWindow();
    }
}
BENCHMARK(SettingsWindowTabSwitch)->Unit(benchmark::kMillisecond);

// The Settings tab with every card and the developer section opened at once, painted.
void SettingsTabEveryCardOpen(benchmark::State& state)
{
    Program program;
    program.composition.showSettingsTab(shell::LaunchListTab::settings);
    program.paintSettingsWindow();
    auto* tab = program.composition.parts()
                    ->settingsWindow.settingsPanel.panel()
                    ->findChild<settings::SettingsTabView*>();
    if (!tab) {
        state.SkipWithError("no Settings tab");
        return;
    }
    settings::SettingsTabState& flags = tab->state();
    const auto open = [&](bool on) {
        flags.taskbarOptionsExpanded = flags.behaviorAnimationExpanded = flags.appearanceExpanded
            = flags.notificationsExpanded = flags.piVoExpanded = flags.developerOptionsExpanded = on;
        tab->refresh();
    };
    for (auto _ : state) {
        open(true);
        program.paintSettingsWindow();
        state.PauseTiming();
        open(false);
        program.paintSettingsWindow();
        state.ResumeTiming();
    }
}
BENCHMARK(SettingsTabEveryCardOpen)->Unit(benchmark::kMillisecond);

// The process's anonymous memory (its heap among it), from /proc/self/smaps_rollup, in MB.
double anonymousMegabytes()
{
    QFile rollup(QStringLiteral("/proc/self/smaps_rollup"));
    if (!rollup.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : rollup.readAll().split('\n'))
        if (line.startsWith("Anonymous:"))
            return line.mid(10).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

// Open, paint, close and let the teardown run; then the allocator's trim, as the program's
// teardown hands it to a worker.
void openAndCloseSettings(Program& program)
{
    program.composition.showSettingsTab(shell::LaunchListTab::settings);
    program.paintSettingsWindow();
    program.composition.parts()->settingsWindow.settingsPanel.hideSettingsPanel();
    for (int i = 0; i < 4; ++i) {
        program.sim.clock.advanceSeconds(0.25);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    malloc_trim(0);
}

// What the Settings window keeps after it closed: anonymous memory before the first opening,
// after it closed, and after 50 more openings (counters in MB; the time is not the figure).
void SettingsWindowMemoryAfterClosing(benchmark::State& state)
{
    for (auto _ : state) {
        Program program;
        program.paintSettingsWindow();
        QCoreApplication::processEvents();
        malloc_trim(0);
        const double before = anonymousMegabytes();
        openAndCloseSettings(program);
        const double afterOne = anonymousMegabytes();
        for (int i = 0; i < 50; ++i)
            openAndCloseSettings(program);
        const double afterFifty = anonymousMegabytes();
        state.counters["anonBeforeMB"] = before;
        state.counters["keptAfterOneMB"] = afterOne - before;
        state.counters["keptAfter51MB"] = afterFifty - before;
        state.counters["growthOver50MB"] = afterFifty - afterOne;
    }
}
BENCHMARK(SettingsWindowMemoryAfterClosing)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

// The central refresh over simulated desktops of 10, 100 and 1,000 windows (ten windows per
// application): the first scan after start, a full scan-and-publish, the frequent dirty-only tick
// with one dirty application answered among cached ones, and the idle tick with nothing changed
// (also when it scans the badges).
#include "BuildConfig.h"
#include "QuietServices.h"
#include "model/AppModel.h"
#include "platform/Defaults.h"
#include "platform/sim/SimPlatform.h"
#include "shell/Alerts.h"
#include "shell/Requests.h"
#include "tracking/Tracking.h"
#include "tracking/accessibility/AlternateIdentifiers.h"
#include "tracking/accessibility/ApplicationObservers.h"
#include "tracking/grouping/TaskGroups.h"
#include "workspaces/Workspaces.h"
#include "workspaces/entries/WorkspaceEntries.h"

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace deze;
using bench::ClosedAlerts;
using bench::NoCloseResults;
using bench::QuietRequests;

namespace {

constexpr int windowsPerApplication = 10;

struct Desktop {
    explicit Desktop(int windows, bool scanned = true)
    {
        sim.defaults.domain(QString::fromLatin1(build::bundleIdentifier))
            .setValue(QStringLiteral("expertHeavyLoadMethodTwo"), false);
        for (int a = 0; a < windows / windowsPerApplication; ++a) {
            auto& app = sim.desktop.addApplication(
                QStringLiteral("org.example.app%1").arg(a), QStringLiteral("App %1").arg(a));
            pids.push_back(app.pid);
            for (int w = 0; w < windowsPerApplication; ++w)
                sim.desktop.addWindow(app.pid, QStringLiteral("Window %1 of %2").arg(w).arg(a));
        }
        start();
        if (scanned)
            firstScan();
    }

    // A program that has not scanned yet: the next refresh meets every window for the first time.
    void start()
    {
        tracking.reset();
        model = std::make_unique<AppModel>(sim.platform());
        tracking = std::make_unique<tracking::Tracking>(
            *model, sim.platform(), alerts, requests, [](const tracking::RuntimeIssue&) {});
        model->set(state::accessibilityTrusted, true);
        model->set(state::initialWindowListReady, true);
    }
    void firstScan()
    {
        tracking->refreshRunningApps({ .forceBadgeScan = true, .publish = true });
        sim.clock.runDue();
    }

    QTemporaryDir home;
    sim::SimPlatform sim { home.path() };
    std::vector<std::int32_t> pids;
    ClosedAlerts alerts;
    QuietRequests requests;
    std::unique_ptr<AppModel> model;
    std::unique_ptr<tracking::Tracking> tracking;
};

void FullRefresh(benchmark::State& state)
{
    Desktop desktop(static_cast<int>(state.range(0)));
    for (auto _ : state)
        desktop.tracking->refreshRunningApps({ .publish = true });
    state.counters["tasks"] = static_cast<double>(desktop.model->runningApps().size());
}
BENCHMARK(FullRefresh)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The bar's entries, one a window, put in the task order: part of every plan the bar makes.
void EntriesInTaskOrder(benchmark::State& state)
{
    Desktop desktop(static_cast<int>(state.range(0)));
    const workspaces::WorkspaceEntries entries(*desktop.model, *desktop.tracking);
    const QList<TaskbarEntry> unsorted = desktop.tracking->taskGroups().taskbarGroups(false, true);
    for (auto _ : state)
        benchmark::DoNotOptimize(entries.sortTaskbarEntriesByTaskOrder(unsorted));
    state.counters["entries"] = static_cast<double>(unsorted.size());
}
BENCHMARK(EntriesInTaskOrder)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The first scan after start, every window new: each application's windows bring their window
// numbers, as a burst of new windows on the desktop does.
void FirstScan(benchmark::State& state)
{
    Desktop desktop(static_cast<int>(state.range(0)), false);
    for (auto _ : state) {
        state.PauseTiming();
        desktop.start();
        state.ResumeTiming();
        desktop.firstScan();
    }
    state.counters["tasks"] = static_cast<double>(desktop.model->runningApps().size());
}
BENCHMARK(FirstScan)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void DirtyOnlyRefresh(benchmark::State& state)
{
    Desktop desktop(static_cast<int>(state.range(0)));
    std::size_t next = 0;
    for (auto _ : state) {
        const auto pid = desktop.pids[next++ % desktop.pids.size()];
        auto& observers = desktop.tracking->applicationObservers();
        observers.clearDirty(PidSet(observers.dirtyPIDs()));
        observers.markDirty({ pid });
        desktop.tracking->refreshRunningApps({ .allowSkipUnchanged = true, .dirtyOnly = true });
    }
    state.counters["tasks"]
        = static_cast<double>(desktop.model->scannedRunningApps().value_or(TaskList {}).size());
}
BENCHMARK(DirtyOnlyRefresh)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void IdleDirtyOnlyTick(benchmark::State& state)
{
    Desktop desktop(static_cast<int>(state.range(0)));
    auto& observers = desktop.tracking->applicationObservers();
    observers.clearDirty(PidSet(observers.dirtyPIDs()));
    for (auto _ : state)
        desktop.tracking->refreshRunningApps({ .allowSkipUnchanged = true, .dirtyOnly = true });
}
BENCHMARK(IdleDirtyOnlyTick)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The tick as the running program meets it: its own process was announced as launched with its
// first window and marked dirty, as every launched process is, though it is never scanned; and a
// process that ended left its mark. Nothing else changes from tick to tick.
void IdleTickAfterOwnLaunch(benchmark::State& state)
{
    Desktop desktop(static_cast<int>(state.range(0)));
    auto& observers = desktop.tracking->applicationObservers();
    observers.clearDirty(PidSet(observers.dirtyPIDs()));
    observers.markDirty({ desktop.sim.platform().workspace.ownPid(), 999999 });
    for (auto _ : state)
        desktop.tracking->refreshRunningApps({ .allowSkipUnchanged = true, .dirtyOnly = true });
}
BENCHMARK(IdleTickAfterOwnLaunch)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The window-scan tick of the running program with nothing changed since the last one: the
// workspaces save the current workspace's colours and taskbar state, read the workspace list,
// then the dirty-only refresh runs, as the refresh cycle's timer does once a second.
void IdleWindowScanTick(benchmark::State& state)
{
    Desktop desktop(static_cast<int>(state.range(0)));
    NoCloseResults closeResults;
    workspaces::Workspaces workspaces(
        *desktop.model, desktop.sim.platform(), *desktop.tracking, desktop.alerts, closeResults);
    workspaces.refreshManagedWorkspaceTasks();
    desktop.tracking->refreshRunningApps({ .forceBadgeScan = true, .publish = true });
    desktop.sim.clock.runDue();
    auto& observers = desktop.tracking->applicationObservers();
    observers.clearDirty(PidSet(observers.dirtyPIDs()));
    const auto tick = [&] {
        workspaces.saveCurrentWorkspaceColorTable();
        workspaces.saveCurrentWorkspaceTaskbarState();
        workspaces.refreshManagedWorkspaceTasks();
        desktop.tracking->refreshRunningApps({ .allowSkipUnchanged = true, .dirtyOnly = true });
    };
    tick();
    for (auto _ : state)
        tick();
    state.counters["tasks"] = static_cast<double>(desktop.model->runningApps().size());
}
BENCHMARK(IdleWindowScanTick)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The same tick when it falls due for a badge scan (each one here), the Dock showing the badges
// it showed at the last scan: as idle as the tick without one.
void IdleBadgeScanTick(benchmark::State& state)
{
    Desktop desktop(static_cast<int>(state.range(0)));
    desktop.sim.desktop.addDockItem({ QStringLiteral("App 0"), {}, QStringLiteral("3") });
    desktop.model->set(setting::expertBadgeScanSeconds, 1.0);
    desktop.tracking->refreshRunningApps({ .forceBadgeScan = true, .publish = true });
    desktop.sim.clock.runDue();
    auto& observers = desktop.tracking->applicationObservers();
    observers.clearDirty(PidSet(observers.dirtyPIDs()));
    for (auto _ : state) {
        state.PauseTiming();
        desktop.sim.clock.advanceSeconds(1.0);
        state.ResumeTiming();
        desktop.tracking->refreshRunningApps({ .allowSkipUnchanged = true, .dirtyOnly = true });
    }
}
BENCHMARK(IdleBadgeScanTick)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace

// The settings page's scan for alternate AX identifier candidates over 50 running applications of
// ten windows each, one of them untitled in every fifth application.
void AlternateCandidateScan(benchmark::State& state)
{
    Desktop desktop(50 * windowsPerApplication);
    for (std::size_t a = 0; a < desktop.pids.size(); a += 5)
        desktop.sim.desktop.addWindow(desktop.pids[a], QString());
    for (auto _ : state)
        benchmark::DoNotOptimize(desktop.tracking->alternateIdentifiers().alternateAXIdentifierCandidates());
}
BENCHMARK(AlternateCandidateScan)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QLoggingCategory::setFilterRules(QStringLiteral("deze.*=false"));
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

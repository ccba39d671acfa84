// The idle tick of the running program on a real X desktop of 10, 100 and 1,000 windows (ten
// windows per process, deze_load_client's): the window-scan tick as the refresh timers run it (the
// current workspace's colours and taskbar state saved, the workspace list read, the dirty-only
// refresh), then the refresh timer's, and the events that came meanwhile. Nothing changes from
// tick to tick, so a tick should cost the same at every size. Needs a display:
//   scripts/x11-session -- build/bench/deze_idle_tick_bench
#include "BuildConfig.h"
#include "QuietServices.h"
#include "model/AppModel.h"
#include "platform/WindowServer.h"
#include "platform/Workspace.h"
#include "platform/native/NativePlatform.h"
#include "platform/sim/MemoryDefaults.h"
#include "tracking/Tracking.h"
#include "tracking/accessibility/ApplicationObservers.h"
#include "workspaces/Workspaces.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QProcess>
#include <QThread>

#include <benchmark/benchmark.h>

#include <csignal>
#include <cstdio>
#include <memory>

using namespace deze;
using bench::ClosedAlerts;
using bench::NoCloseResults;
using bench::QuietRequests;

namespace {

constexpr int windowsPerProcess = 10;

// The load clients' processes, each with its windows open until it goes. Started detached: the
// event loop would otherwise watch every child's pipes, a cost of the benchmark's own.
class LoadClients {
public:
    explicit LoadClients(int windows)
    {
        const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/deze_load_client");
        for (int i = 0; i < windows / windowsPerProcess; ++i) {
            QProcess process;
            process.setProgram(program);
            process.setArguments(
                { QStringLiteral("open"), QString::number(windowsPerProcess), QStringLiteral("1") });
            process.setStandardOutputFile(QProcess::nullDevice());
            qint64 pid = 0;
            if (process.startDetached(&pid))
                pids.append(static_cast<std::int32_t>(pid));
        }
    }
    ~LoadClients()
    {
        for (const auto pid : std::as_const(pids))
            ::kill(pid, SIGTERM);
    }
    LoadClients(const LoadClients&) = delete;
    LoadClients& operator=(const LoadClients&) = delete;

    QList<std::int32_t> pids;
};

// How many on-screen windows the processes have.
qsizetype windowsOf(platform::WindowServer& server, const QList<std::int32_t>& pids)
{
    const auto list = server.copyWindowList(platform::WindowListOnScreenOnly, 0);
    if (!list)
        return 0;
    return std::count_if(list->begin(), list->end(),
        [&](const auto& entry) { return entry.ownerPid && pids.contains(*entry.ownerPid); });
}

// Waits (in the event loop) until `done` holds or 60 s have passed.
template<class Done> bool waitFor(Done done)
{
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.elapsed() > 60000)
            return false;
        QCoreApplication::processEvents();
        QThread::msleep(20);
    }
    return true;
}

struct Program {
    sim::MemoryDefaults defaults;
    native::NativePlatform native;
    platform::Platform platform { native.platform().withDefaults(defaults) };
    ClosedAlerts alerts;
    QuietRequests requests;
    NoCloseResults closeResults;
    std::unique_ptr<AppModel> model;
    std::unique_ptr<tracking::Tracking> tracking;
    std::unique_ptr<workspaces::Workspaces> workspaces;

    Program()
    {
        // Scans on the main thread, so each tick is measured whole.
        defaults.domain(QString::fromLatin1(build::bundleIdentifier))
            .setValue(QStringLiteral("expertHeavyLoadMethodTwo"), false);
        model = std::make_unique<AppModel>(platform);
        tracking = std::make_unique<tracking::Tracking>(
            *model, platform, alerts, requests, [](const tracking::RuntimeIssue&) {});
        workspaces = std::make_unique<workspaces::Workspaces>(*model, platform, *tracking, alerts, closeResults);
        model->set(state::accessibilityTrusted, true);
        model->set(state::initialWindowListReady, true);
        workspaces->refreshManagedWorkspaceTasks();
        tracking->refreshRunningApps({ .forceBadgeScan = true, .publish = true });
        QCoreApplication::processEvents();
    }
    ~Program()
    {
        workspaces.reset();
        tracking.reset();
    }

    // Kept out of line, so a profile tells the measured ticks from the setup's.
    [[gnu::noinline]] void measuredTick() { windowScanTick(); }

    void windowScanTick()
    {
        workspaces->saveCurrentWorkspaceColorTable();
        workspaces->saveCurrentWorkspaceTaskbarState();
        workspaces->refreshManagedWorkspaceTasks();
        tracking->refreshRunningApps({ .allowSkipUnchanged = true, .dirtyOnly = true });
        workspaces->desktopScanDidRefresh();
        QCoreApplication::processEvents();
    }
};

void IdleTick(benchmark::State& state)
{
    const int windows = static_cast<int>(state.range(0));
    LoadClients clients(windows);
    Program program;
    if (!waitFor([&] { return windowsOf(program.platform.windowServer, clients.pids) >= windows; })) {
        state.SkipWithError("the load clients' windows were not listed in time");
        return;
    }
    // Until every window is a task and the windows' own events have come.
    if (!waitFor([&] {
            program.tracking->refreshRunningApps({ .forceBadgeScan = true, .publish = true });
            return program.model->runningApps().size() >= windows;
        })) {
        state.SkipWithError("the load clients' windows did not all become tasks in time");
        return;
    }
    // And until the window manager has settled: it moves the focus while it still maps windows.
    QElapsedTimer quiet;
    quiet.start();
    if (!waitFor([&] {
            program.windowScanTick();
            if (!program.tracking->applicationObservers().dirtyPIDs().isEmpty())
                quiet.restart();
            return quiet.elapsed() > 1000;
        })) {
        state.SkipWithError("the desktop did not settle in time");
        return;
    }
    const auto before = program.model->revision();
    for (auto _ : state)
        program.measuredTick();
    state.counters["changes"] = static_cast<double>(program.model->revision() - before);
    state.counters["tasks"] = static_cast<double>(program.model->runningApps().size());
    state.counters["dirty"]
        = static_cast<double>(program.tracking->applicationObservers().dirtyPIDs().size());
}

} // namespace

// A fixed count: each run starts the desktop afresh, which takes long at 1,000 windows.
BENCHMARK(IdleTick)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Iterations(20000)
    ->Unit(benchmark::kMicrosecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("DISPLAY")) {
        std::fprintf(stderr, "deze_idle_tick_bench needs an X display: run it under scripts/x11-session\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    QLoggingCategory::setFilterRules(QStringLiteral("deze.*=false"));
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// The window-scan tick on a real X desktop of 100 windows, each of a process of its own (as 100
// xterms would be): the backend's share of a scan, the same tick right after one window changed its
// title, and window tracking's full refresh on the real backend. Needs a display:
//   scripts/x11-session -- build/bench/deze_window_tick_bench
// "Time" is wall time, "CPU" the CPU time of every thread of this process (the X server's is not
// counted).
#include "ApplicationScan.h"
#include "BuildConfig.h"
#include "QuietServices.h"
#include "model/AppModel.h"
#include "platform/Accessibility.h"
#include "platform/WindowServer.h"
#include "platform/linux/QtScheduler.h"
#include "platform/linux/SystemClock.h"
#include "platform/native/NativePlatform.h"
#include "platform/sim/MemoryDefaults.h"
#include "platform/x11/X11Accessibility.h"
#include "platform/x11/X11Clients.h"
#include "platform/x11/X11Connection.h"
#include "platform/x11/X11WindowServer.h"
#include "shell/Alerts.h"
#include "shell/Requests.h"
#include "tracking/Tracking.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QThread>

#include <benchmark/benchmark.h>

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

using namespace deze;
using bench::ClosedAlerts;
using bench::QuietRequests;
using namespace deze::platform;

namespace {

constexpr int windowCount = 100;

xcb_atom_t intern(xcb_connection_t* c, const char* name)
{
    auto* reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const auto atom = reply ? reply->atom : XCB_NONE;
    std::free(reply);
    return atom;
}

void setText(
    xcb_connection_t* c, xcb_window_t w, xcb_atom_t property, xcb_atom_t type, const std::string& text)
{
    xcb_change_property(
        c, XCB_PROP_MODE_REPLACE, w, property, type, 8, static_cast<std::uint32_t>(text.size()), text.data());
}

// One window of a process of its own, titled "tick window N", until the parent closes the pipe.
[[noreturn]] void runWindowOwner(int index, int pipeFromParent)
{
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c))
        ::_exit(1);
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const auto utf8 = intern(c, "UTF8_STRING");
    const auto netName = intern(c, "_NET_WM_NAME");
    const auto netPid = intern(c, "_NET_WM_PID");
    const xcb_window_t w = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, w, screen->root, (index * 11) % 900, (index * 7) % 600, 300,
        200, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    const std::string title = "tick window " + std::to_string(index);
    setText(c, w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, title);
    setText(c, w, netName, utf8, title);
    setText(c, w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, std::string("tickwindow\0TickWindow", 21));
    const auto pid = static_cast<std::uint32_t>(::getpid());
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, netPid, XCB_ATOM_CARDINAL, 32, 1, &pid);
    xcb_map_window(c, w);
    xcb_flush(c);
    char byte = 0;
    while (::read(pipeFromParent, &byte, 1) > 0) { }
    xcb_disconnect(c);
    ::_exit(0);
}

// The window owners, forked before Qt starts; they end when this process closes the pipe (or ends).
class WindowOwners {
public:
    explicit WindowOwners(int count)
    {
        int fds[2];
        if (::pipe(fds) != 0)
            return;
        for (int i = 0; i < count; ++i) {
            const pid_t pid = ::fork();
            if (pid == 0) {
                ::close(fds[1]);
                runWindowOwner(i, fds[0]);
            }
            if (pid > 0)
                pids.push_back(pid);
        }
        ::close(fds[0]);
        keepAlive_ = fds[1];
    }
    ~WindowOwners()
    {
        if (keepAlive_ >= 0)
            ::close(keepAlive_);
        for (auto pid : pids)
            ::waitpid(pid, nullptr, 0);
    }
    std::vector<pid_t> pids;

private:
    int keepAlive_ = -1;
};

struct Backend {
    x11::X11Connection connection;
    x11::X11Clients clients { connection };
    native::SystemClock clock;
    native::QtScheduler scheduler;
    x11::X11Accessibility ax { clients, clock, scheduler };
    x11::X11WindowServer server { clients };
};

Backend* backend = nullptr;
QList<std::int32_t> owners;

// What a scan asks of the window layer: the on-screen window list, then the windows of each
// application.
std::size_t scanTick(Accessibility& ax, WindowServer& server)
{
    const auto list = server.copyWindowList(WindowListOnScreenOnly | WindowListExcludeDesktopElements, 0);
    return (list ? 0 : 1) + bench::scanApplications(ax, owners);
}

void ScanTick100(benchmark::State& state)
{
    std::size_t titles = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(titles = scanTick(backend->ax, backend->server));
    state.counters["titles"] = static_cast<double>(titles);
}

// One window retitles itself (through a connection of its own, as its client would); the tick runs
// once the backend answers the new title.
void ScanTickAfterATitleChange100(benchmark::State& state)
{
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    const auto netName = intern(c, "_NET_WM_NAME");
    const auto utf8 = intern(c, "UTF8_STRING");
    xcb_window_t window = XCB_NONE;
    if (const auto all = backend->clients.readAll())
        for (const auto& client : *all)
            if (client.pid == owners.front())
                window = client.window;
    if (window == XCB_NONE) {
        state.SkipWithError("the retitled window is not listed");
        xcb_disconnect(c);
        return;
    }
    static std::uint64_t n = 0; // every take a new title, over every run of this benchmark
    std::size_t titles = 0;
    for (auto _ : state) {
        const std::string title = "tick window 0, take " + std::to_string(++n);
        setText(c, window, netName, utf8, title);
        xcb_flush(c);
        const auto expected = QString::fromStdString(title);
        while (true) {
            const auto seen = backend->clients.read(window);
            if (seen && seen->title == expected)
                break;
            QCoreApplication::processEvents();
        }
        benchmark::DoNotOptimize(titles = scanTick(backend->ax, backend->server));
    }
    state.counters["titles"] = static_cast<double>(titles);
    xcb_disconnect(c);
}

// Window tracking's full scan-and-publish over the real backend, with user defaults in memory.
struct TrackingWorld {
    sim::MemoryDefaults defaults;
    native::NativePlatform native;
    platform::Platform platform { native.platform().withDefaults(defaults) };
    ClosedAlerts alerts;
    QuietRequests requests;
    std::unique_ptr<AppModel> model;
    std::unique_ptr<tracking::Tracking> tracking;
    TrackingWorld()
    {
        // Scans on the main thread, so each tick is measured whole.
        defaults.domain(QString::fromLatin1(build::bundleIdentifier))
            .setValue(QStringLiteral("expertHeavyLoadMethodTwo"), false);
        model = std::make_unique<AppModel>(platform);
        tracking = std::make_unique<tracking::Tracking>(
            *model, platform, alerts, requests, [](const tracking::RuntimeIssue&) {});
        model->set(state::accessibilityTrusted, true);
        model->set(state::initialWindowListReady, true);
        tracking->refreshRunningApps({ .forceBadgeScan = true, .publish = true });
        QCoreApplication::processEvents();
    }
};

void TrackingFullRefresh100(benchmark::State& state)
{
    TrackingWorld world;
    for (auto _ : state) {
        world.tracking->refreshRunningApps({ .publish = true });
        QCoreApplication::processEvents();
    }
    state.counters["tasks"] = static_cast<double>(world.model->runningApps().size());
}

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("DISPLAY")) {
        std::fprintf(stderr, "deze_window_tick_bench needs an X display: run it under scripts/x11-session\n");
        return 2;
    }
    WindowOwners windows(windowCount);
    qputenv("QT_QPA_PLATFORM", "xcb");
    QLoggingCategory::setFilterRules(QStringLiteral("deze.*=false"));
    QGuiApplication app(argc, argv);
    Backend world;
    for (auto pid : windows.pids)
        owners.append(static_cast<std::int32_t>(pid));
    // Wait until the window manager manages all of them.
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 30000) {
        QCoreApplication::processEvents();
        const auto all = world.clients.readAll();
        const auto mine = all
            ? std::count_if(all->begin(), all->end(), [&](const auto& c) { return owners.contains(c.pid); })
            : 0;
        if (mine >= windowCount)
            break;
        QThread::msleep(50);
    }
    backend = &world;
    benchmark::RegisterBenchmark("ScanTick100", ScanTick100)
        ->Unit(benchmark::kMicrosecond)
        ->MeasureProcessCPUTime()
        ->UseRealTime();
    benchmark::RegisterBenchmark("ScanTickAfterATitleChange100", ScanTickAfterATitleChange100)
        ->Unit(benchmark::kMicrosecond)
        ->MeasureProcessCPUTime()
        ->UseRealTime();
    benchmark::RegisterBenchmark("TrackingFullRefresh100", TrackingFullRefresh100)
        ->Unit(benchmark::kMicrosecond)
        ->MeasureProcessCPUTime()
        ->UseRealTime();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

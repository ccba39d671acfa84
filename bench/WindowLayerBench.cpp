// Reading window lists and window attributes: 2,000 windows of the simulated desktop, and (when a
// display is there, e.g. under scripts/x11-session) 200 real X windows this program makes itself.
//   scripts/x11-session -- build/bench/deze_window_bench
#include "ApplicationScan.h"
#include "platform/linux/QtScheduler.h"
#include "platform/linux/SystemClock.h"
#include "platform/sim/ManualClock.h"
#include "platform/sim/SimDesktop.h"
#include "platform/x11/X11Accessibility.h"
#include "platform/x11/X11Clients.h"
#include "platform/x11/X11Connection.h"
#include "platform/x11/X11WindowServer.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QThread>

#include <benchmark/benchmark.h>

#include <xcb/xcb.h>

#include <cstring>
#include <memory>

#include <unistd.h>

using namespace deze;
using namespace deze::platform;

namespace {

// Holds 100 simulated applications of 20 windows each, 2,000 in all. The clock is declared before
// the desktop because the desktop is constructed from it, and the pids are kept so that the scan
// benchmark can ask for every application.
struct SimWorld {
    sim::ManualClock clock;
    sim::SimDesktop desktop { clock };
    QList<std::int32_t> pids;
    SimWorld()
    {
        for (int a = 0; a < 100; ++a) {
            const auto pid = desktop
                                 .addApplication(QStringLiteral("org.example.app%1").arg(a),
                                     QStringLiteral("App %1").arg(a))
                                 .pid;
            pids.append(pid);
            for (int w = 0; w < 20; ++w)
                desktop.addWindow(pid, QStringLiteral("Window %1 of %2").arg(w).arg(a));
        }
        // Whatever the set-up left due on the manual clock runs here, before a benchmark loop
        // starts timing.
        clock.runDue();
    }
};

void SimWindowList2000(benchmark::State& state)
{
    SimWorld world;
    for (auto _ : state) {
        auto list = world.desktop.windowServer().copyWindowList(
            WindowListOnScreenOnly | WindowListExcludeDesktopElements);
        benchmark::DoNotOptimize(list);
    }
}
BENCHMARK(SimWindowList2000)->Unit(benchmark::kMicrosecond);

void SimScan2000(benchmark::State& state)
{
    SimWorld world;
    for (auto _ : state)
        benchmark::DoNotOptimize(bench::scanApplications(world.desktop.accessibility(), world.pids));
    // A fixed figure, 100 applications times 20 windows, not one counted by the scan; it has to
    // follow the loops in SimWorld.
    state.counters["windows"] = 2000;
}
BENCHMARK(SimScan2000)->Unit(benchmark::kMicrosecond);

// 200 plain windows on a connection of our own, owned (by _NET_WM_PID) by our parent process so
// the backend does not take them for its own windows.
class XWindows {
public:
    // If the connection fails, no window is made and ownerPid stays 0. xcb_connect() returns a
    // non-null object even then, so the destructor still releases it.
    explicit XWindows(int count)
    {
        c_ = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(c_))
            return;
        xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
        // Each call waits for the server's answer. A null reply gives XCB_NONE, and the reply is
        // freed here because xcb leaves that to the caller.
        const auto intern = [&](const char* name) {
            auto* r = xcb_intern_atom_reply(
                c_, xcb_intern_atom(c_, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
            const auto atom = r ? r->atom : XCB_NONE;
            std::free(r);
            return atom;
        };
        const auto pidAtom = intern("_NET_WM_PID");
        const auto owner = static_cast<std::uint32_t>(::getppid());
        for (int i = 0; i < count; ++i) {
            const xcb_window_t w = xcb_generate_id(c_);
            // The modulo keeps the origins within 900 by 600 while the windows overlap: number 130
            // lands at x = 910 % 900 = 10 and y = 650 % 600 = 50.
            xcb_create_window(c_, XCB_COPY_FROM_PARENT, w, screen->root, (i * 7) % 900, (i * 5) % 600, 200,
                120, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
            const std::string title = "bench window " + std::to_string(i);
            xcb_change_property(c_, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                static_cast<uint32_t>(title.size()), title.data());
            xcb_change_property(c_, XCB_PROP_MODE_REPLACE, w, pidAtom, XCB_ATOM_CARDINAL, 32, 1, &owner);
            // Mapped only after the title and pid are set: the server handles one connection's
            // requests in order, so both are there when the window manager learns of the window.
            xcb_map_window(c_, w);
        }
        // xcb buffers requests, so without the flush the last windows might not reach the server
        // while main() waits for them.
        xcb_flush(c_);
        ownerPid = static_cast<std::int32_t>(owner);
    }
    // Closing the connection also makes the server destroy the windows created on it, so they need
    // no destroy calls of their own.
    ~XWindows()
    {
        if (c_)
            xcb_disconnect(c_);
    }
    std::int32_t ownerPid = 0;

private:
    xcb_connection_t* c_ = nullptr;
};

// Members are built in declaration order, and the later ones take references to the earlier:
// connection, then clients, then the two services that read through them. Keep that order when
// adding a member.
struct X11World {
    x11::X11Connection connection;
    x11::X11Clients clients { connection };
    native::SystemClock clock;
    native::QtScheduler scheduler;
    x11::X11Accessibility ax { clients, clock, scheduler };
    x11::X11WindowServer server { clients };
};

// Benchmark functions receive only their State, so main() hands them the world and the owner pid
// through these globals before it runs them.
X11World* x11World = nullptr;
std::int32_t x11Owner = 0;

void X11WindowList200(benchmark::State& state)
{
    for (auto _ : state) {
        auto list
            = x11World->server.copyWindowList(WindowListOnScreenOnly | WindowListExcludeDesktopElements, 0);
        benchmark::DoNotOptimize(list);
    }
}

void X11ClientBatch200(benchmark::State& state)
{
    for (auto _ : state) {
        auto all = x11World->clients.readAll();
        benchmark::DoNotOptimize(all);
    }
}

// All 200 windows carry the same pid, so this scans one application with many windows, where the
// simulated scan covers 100 applications.
void X11Scan200(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(bench::scanApplications(x11World->ax, { x11Owner }));
}

} // namespace

int main(int argc, char** argv)
{
    // Destroyed in reverse order: the backend goes first, then the test windows, and the Qt
    // application last.
    std::unique_ptr<QCoreApplication> app;
    std::unique_ptr<XWindows> windows;
    std::unique_ptr<X11World> world;
    if (qEnvironmentVariableIsSet("DISPLAY")) {
        // Qt picks its platform plugin while the application object is constructed, so the
        // variable must be set before that.
        qputenv("QT_QPA_PLATFORM", "xcb");
        app = std::make_unique<QGuiApplication>(argc, argv);
        windows = std::make_unique<XWindows>(200);
        world = std::make_unique<X11World>();
        // Wait until the window manager manages all of them.
        QElapsedTimer waited;
        waited.start();
        // Polls about every 50 ms for at most 20 seconds. When the time runs out, the benchmarks
        // run with the windows managed so far.
        while (waited.elapsed() < 20000) {
            QCoreApplication::processEvents();
            const auto all = world->clients.readAll();
            const auto mine = all ? std::count_if(all->begin(), all->end(),
                                  [&](const auto& c) { return c.pid == windows->ownerPid; })
                                  : 0;
            if (mine >= 200)
                break;
            QThread::msleep(50);
        }
        x11World = world.get();
        x11Owner = windows->ownerPid;
        // Registered at run time instead of with the BENCHMARK macro, so without a display these
        // three do not exist and x11World is not dereferenced.
        benchmark::RegisterBenchmark("X11WindowList200", X11WindowList200)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("X11ClientBatch200", X11ClientBatch200)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("X11Scan200", X11Scan200)->Unit(benchmark::kMicrosecond);
    } else {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    }
    // Runs after the Qt application has taken its own options out of argc and argv, and after
    // registration, so a filter option covers the X11 benchmarks too.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

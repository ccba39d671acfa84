// A window that asks slow or stopped session daemons, through the real Linux backends, what the
// bar and the Start Menu ask of them on clicks, for bench/slow-daemons' stall probe to time:
//
//   deze_daemon_calls backlight SYSROOT | awake | power | files
//
// backlight: a brightness change every 150 ms (logind's SetBrightness); awake: a display hold
// made, then let go (the screen saver's Inhibit and UnInhibit); power: Sleep, then Switch Users
// (logind, LightDM's seat); files: "Open Location" of an item (the file manager). Both buses are
// the session bus the script gives. Prints "ready" once the window shows.
#include "platform/linux/LinuxScripting.h"
#include "platform/linux/LinuxSessionActions.h"
#include "platform/linux/ScreenSaverDisplayAwake.h"
#include "platform/linux/SysfsBacklight.h"
#include "platform/sim/ManualClock.h"
#include "platform/sim/ScriptedProcesses.h"

#include <QDBusConnection>
#include <QDir>
#include <QGuiApplication>
#include <QRasterWindow>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

using namespace deze;

// The backends before and after their calls stopped waiting: whichever form they have.
template<class Actions> void ask(Actions& actions, platform::SessionAction action)
{
    if constexpr (requires { actions.request(action, false, typename Actions::Answer {}); })
        actions.request(action, false, [](auto) {});
    else
        actions.request(action, false);
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    QDBusConnection bus = QDBusConnection::sessionBus();
    QRasterWindow window;
    window.setTitle(QStringLiteral("Daemon Calls"));
    window.resize(200, 100);
    window.show();

    QTimer tick;
    tick.setInterval(150);
    sim::ManualClock clock;
    sim::ScriptedProcesses processes(clock);
    std::unique_ptr<native::SysfsBacklight> backlight;
    std::unique_ptr<native::ScreenSaverDisplayAwake> awake;
    std::unique_ptr<native::LinuxSessionActions> session;
    std::unique_ptr<native::LinuxScripting> scripting;
    std::optional<quint32> hold;
    int n = 0;
    if (mode == u"backlight" && argc > 2) {
        backlight = std::make_unique<native::SysfsBacklight>(QString::fromLocal8Bit(argv[2]), bus);
        QObject::connect(&tick, &QTimer::timeout, [&] { backlight->setBrightness(++n % 2 ? 0.3 : 0.7); });
    } else if (mode == u"awake") {
        awake = std::make_unique<native::ScreenSaverDisplayAwake>(bus, bus);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            if (hold) {
                awake->release(*hold);
                hold.reset();
            } else {
                hold = awake->create();
            }
        });
    } else if (mode == u"power") {
        session = std::make_unique<native::LinuxSessionActions>(
            bus, bus, QStringLiteral("/org/freedesktop/DisplayManager/Seat0"));
        QObject::connect(&tick, &QTimer::timeout, [&] {
            ask(*session, ++n % 2 ? platform::SessionAction::Sleep : platform::SessionAction::SwitchUser);
        });
    } else if (mode == u"files") {
        scripting = std::make_unique<native::LinuxScripting>(QDir::homePath(), QStringList {}, processes);
        QObject::connect(
            &tick, &QTimer::timeout, [&] { scripting->revealItem(QDir::homePath() + u"/notes.txt"); });
    } else {
        std::fprintf(stderr, "usage: %s backlight SYSROOT | awake | power | files\n", argv[0]);
        return 2;
    }
    QTimer::singleShot(300, [&] {
        std::printf("ready\n");
        std::fflush(stdout);
        tick.start();
    });
    return app.exec();
}

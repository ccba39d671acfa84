#include "e2e/X11Desktop.h"
#include "support/PrivateBus.h"

#include <QDBusConnection>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace deze::e2e;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// A bus of the test's own that stands in for the system bus, with python3-dbusmock's UPower on
// it: one battery at 45 % charging while the machine runs on mains.
class MockUPower {
public:
    MockUPower()
    {
        if (bus_.address().isEmpty())
            return;
        upower_.setProcessEnvironment(bus_.environment(deze::test::PrivateBus::Role::System));
        upower_.setProcessChannelMode(QProcess::MergedChannels);
        // The distribution's python, where the python3-dbusmock package lives.
        upower_.start(u"/usr/bin/python3"_s,
            { u"-m"_s, u"dbusmock"_s, u"--system"_s, u"--template"_s, u"upower"_s, u"-p"_s,
                u"{\"OnBattery\": false}"_s });
        upower_.waitForStarted(5000);
    }
    ~MockUPower()
    {
        upower_.terminate();
        if (!upower_.waitForFinished(3000)) {
            upower_.kill();
            upower_.waitForFinished(3000);
        }
    }
    const QString& address() const { return bus_.address(); }

    // Calls the mock's own interface until the daemon answers (it takes a moment to claim its name).
    bool addChargingBattery(double percentage)
    {
        return waitUntil(
            [&] {
                int code = -1;
                tool(u"dbus-send"_s,
                    { u"--bus="_s + address(), u"--print-reply"_s, u"--dest=org.freedesktop.UPower"_s,
                        u"/org/freedesktop/UPower"_s, u"org.freedesktop.DBus.Mock.AddChargingBattery"_s,
                        u"string:mock_BAT"_s, u"string:Mock Battery"_s, u"double:%1"_s.arg(percentage),
                        u"int64:1800"_s },
                    &code);
                return code == 0;
            },
            10s);
    }

private:
    deze::test::PrivateBus bus_;
    QProcess upower_;
};

// A sound server of the test's own: PulseAudio with one stereo null sink as its default, in a
// private runtime folder, reached through its socket (as root too: -n loads no system setup).
class PrivatePulseServer {
public:
    static bool installed()
    {
        return !QStandardPaths::findExecutable(u"pulseaudio"_s).isEmpty()
            && !QStandardPaths::findExecutable(u"pactl"_s).isEmpty();
    }
    PrivatePulseServer()
    {
        socket_ = runtime_.path() + u"/native"_s;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"XDG_RUNTIME_DIR"_s, runtime_.path());
        env.insert(u"HOME"_s, runtime_.path());
        server_.setProcessEnvironment(env);
        server_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        server_.start(u"pulseaudio"_s,
            { u"-n"_s, u"--daemonize=no"_s, u"--exit-idle-time=-1"_s, u"--use-pid-file=no"_s,
                u"--disable-shm=yes"_s, u"--log-target=stderr"_s, u"--log-level=error"_s, u"-L"_s,
                u"module-native-protocol-unix socket=%1 auth-anonymous=1"_s.arg(socket_), u"-L"_s,
                u"module-null-sink sink_name=deze_e2e channels=2"_s });
        server_.waitForStarted(5000);
    }
    ~PrivatePulseServer()
    {
        server_.terminate();
        if (!server_.waitForFinished(5000)) {
            server_.kill();
            server_.waitForFinished(3000);
        }
    }
    // What a client sets as PULSE_SERVER.
    QString address() const { return u"unix:"_s + socket_; }
    QString pactl(const QStringList& arguments) const
    {
        return tool(u"pactl"_s, QStringList { u"--server="_s + address() } + arguments);
    }
    // The sink's channels as pactl shows them, in percent.
    QList<int> percents() const
    {
        QList<int> out;
        static const QRegularExpression percent(u"(\\d+)%"_s);
        for (auto it = percent.globalMatch(pactl({ u"get-sink-volume"_s, u"deze_e2e"_s })); it.hasNext();)
            out << it.next().captured(1).toInt();
        return out;
    }
    // A client of that application name (Qt gives the program's own to PulseAudio) is connected.
    bool clientConnected(const QString& name) const
    {
        const QStringList lines = pactl({ u"list"_s, u"short"_s, u"clients"_s }).split(u'\n');
        return std::ranges::any_of(lines, [&](const QString& line) {
            return line.section(u'\t', -1).trimmed().compare(name, Qt::CaseInsensitive) == 0;
        });
    }

private:
    QTemporaryDir runtime_;
    QProcess server_;
    QString socket_;
};

// The program's settings before it starts: the bar stays shown, the media controls in the bar,
// the clock and the CPU display on.
void writeStatusSettings()
{
    ASSERT_TRUE(keepTaskbarShown("<key>mediaSliderDisplay</key><string>Taskbar</string>"
                                 "<key>showTimeAndDate</key><true/><key>mediaShowCPU</key><true/>"));
}

// The whole program on a desktop with one xterm, a battery on the stand-in system bus and a badge
// for the xterm: the status area shows the battery, the attention control and the clock, and
// resting on the battery opens its pop-up.
TEST(StatusArea, ShowsTheBatteryTheAttentionCountAndTheClockAndTheBatteryPopUp)
{
    if (!QDBusConnection::sessionBus().isConnected())
        GTEST_SKIP() << "needs a session bus";
    MockUPower upower;
    ASSERT_FALSE(upower.address().isEmpty()) << "the stand-in system bus started";
    ASSERT_TRUE(upower.addChargingBattery(45));
    writeStatusSettings();

    DezeProcess deze({},
        { u"QT_LOGGING_RULES=deze.taskbar.debug=true"_s, u"DBUS_SYSTEM_BUS_ADDRESS="_s + upower.address() });
    QString log;
    const auto painted = [&](const QString& name) {
        log = QString::fromUtf8(deze.readOutput());
        return paintedButtons(log).value(u"["_s + name + u"]"_s);
    };
    ASSERT_TRUE(waitUntil([&] { return !painted(u"battery"_s).isEmpty(); }, 20s)) << log.toStdString();
    EXPECT_EQ(painted(u"battery"_s).width(), 14) << "drawn, with its reading";
    ASSERT_TRUE(waitUntil(
        [&] { return !painted(u"clockTime"_s).isEmpty() && !painted(u"clockDate"_s).isEmpty(); }, 10s));
    EXPECT_EQ(painted(u"clockTime"_s).width(), 82);

    // Sent until the attention control shows: the listener's match rule reaches the bus a moment
    // after the program starts, and the badge scan runs on the refresh ticks.
    ASSERT_TRUE(waitUntil(
        [&] {
            publishXtermBadge(3);
            return !painted(u"attention"_s).isEmpty();
        },
        30s))
        << log.toStdString();
    waitUntil([] { return false; }, 500ms);
    screenshot(u"status-area"_s);

    // Resting on the battery for 0.8 s shows its pop-up.
    const QRect battery = painted(u"battery"_s);
    movePointerTo(battery.center());
    ASSERT_TRUE(waitUntil([&] { return !painted(u"popup"_s).isEmpty(); }, 5s)) << log.toStdString();
    const QRect popup = painted(u"popup"_s);
    EXPECT_FALSE(popup.intersects(battery)) << "the pop-up stands beside the bar, off the battery";
    // It stays while the pointer rests on the battery.
    const auto popupMapped = [&] {
        const QString size = u"%1x%2+"_s.arg(popup.width()).arg(popup.height());
        return tool(u"xwininfo"_s, { u"-root"_s, u"-tree"_s }).contains(size);
    };
    EXPECT_TRUE(popupMapped());
    waitUntil([] { return false; }, 500ms);
    EXPECT_TRUE(popupMapped()) << "still open half a second later";
    screenshot(u"status-battery-popup"_s);

    // A click on the attention control opens its list beside the bar, its header whole and its
    // arrow toward the control.
    clickAt(painted(u"attention"_s).center(), 1);
    ASSERT_TRUE(waitUntil([&] { return painted(u"popup"_s) != popup && !painted(u"popup"_s).isEmpty(); }, 5s))
        << log.toStdString();
    waitUntil([] { return false; }, 500ms);
    EXPECT_FALSE(painted(u"popup"_s).intersects(painted(u"attention"_s)));
    screenshot(u"status-attention-popup"_s);

    EXPECT_TRUE(deze.terminate(10s).has_value());
}

// The whole program with a sound server of its own beside the stand-in UPower: the bar shows the
// attention count, the battery, the sun, the speaker and the clock; the wheel over the sun
// changes nothing (no backlight is reachable: the stand-in system bus has no logind) and goes on
// to the bar, and one notch over the speaker raises the server's volume by 5 %.
TEST(StatusArea, AWheelNotchOverTheSpeakerMovesTheSoundServersVolumeAndTheSunsPassesOn)
{
    if (!QDBusConnection::sessionBus().isConnected())
        GTEST_SKIP() << "needs a session bus";
    if (!PrivatePulseServer::installed())
        GTEST_SKIP() << "pulseaudio and pactl are not installed";
    PrivatePulseServer pulse;
    ASSERT_TRUE(waitUntil([&] { return !pulse.percents().isEmpty(); }, 10s)) << "the sound server started";
    pulse.pactl({ u"set-sink-volume"_s, u"deze_e2e"_s, u"50%"_s });
    ASSERT_EQ(pulse.percents(), (QList<int> { 50, 50 }));
    MockUPower upower;
    ASSERT_FALSE(upower.address().isEmpty()) << "the stand-in system bus started";
    ASSERT_TRUE(upower.addChargingBattery(45));
    writeStatusSettings();

    DezeProcess deze({},
        { u"QT_LOGGING_RULES=deze.taskbar.debug=true"_s, u"DBUS_SYSTEM_BUS_ADDRESS="_s + upower.address(),
            u"PULSE_SERVER="_s + pulse.address() });
    QString log;
    const auto painted = [&](const QString& name) {
        log = QString::fromUtf8(deze.readOutput());
        return paintedButtons(log).value(u"["_s + name + u"]"_s);
    };
    for (const auto& name : { u"battery"_s, u"brightness"_s, u"volume"_s, u"clockTime"_s }) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(waitUntil([&] { return !painted(name).isEmpty(); }, 20s)) << log.toStdString();
    }
    ASSERT_TRUE(waitUntil(
        [&] {
            publishXtermBadge(2);
            return !painted(u"attention"_s).isEmpty();
        },
        30s))
        << log.toStdString();
    // The program's own client on the server; its first reading follows within moments.
    ASSERT_TRUE(waitUntil([&] { return pulse.clientConnected(u"deze"_s); }, 10s))
        << pulse.pactl({ u"list"_s, u"short"_s, u"clients"_s }).toStdString();
    waitUntil([] { return false; }, 1s);
    screenshot(u"status-area-sound"_s);

    const QRect sun = painted(u"brightness"_s);
    const QRect speaker = painted(u"volume"_s);
    EXPECT_LT(sun.right(), speaker.left()) << "the sun stands before the speaker";

    // The sun's notch: no pop-up, and the sound stays where it is.
    const auto popups = [&] {
        log = QString::fromUtf8(deze.readOutput());
        return log.count(u"[popup]"_s);
    };
    const qsizetype popupsBefore = popups();
    clickAt(sun.center(), 4);
    waitUntil([] { return false; }, 1500ms);
    EXPECT_EQ(popups(), popupsBefore) << "the sun's scroll opened its pop-up without a backlight";
    EXPECT_EQ(pulse.percents(), (QList<int> { 50, 50 }));

    // One notch up over the speaker: 5 % more on both channels, and its pop-up shows.
    clickAt(speaker.center(), 4);
    ASSERT_TRUE(waitUntil([&] { return pulse.percents() != QList<int> { 50, 50 }; }, 5s));
    EXPECT_EQ(pulse.percents(), (QList<int> { 55, 55 }));
    ASSERT_TRUE(waitUntil([&] { return popups() > popupsBefore; }, 5s)) << log.toStdString();
    screenshot(u"status-volume-popup"_s);
    waitUntil([] { return false; }, 500ms);
    EXPECT_EQ(pulse.percents(), (QList<int> { 55, 55 })) << "one notch, one step";

    EXPECT_TRUE(deze.terminate(10s).has_value());
}

} // namespace

#include "e2e/X11Desktop.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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
        bus_.setProcessChannelMode(QProcess::SeparateChannels);
        bus_.start(u"dbus-daemon"_s, { u"--session"_s, u"--nofork"_s, u"--print-address=1"_s });
        if (!bus_.waitForStarted(5000) || !bus_.waitForReadyRead(5000))
            return;
        address_ = QString::fromUtf8(bus_.readLine()).trimmed();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"DBUS_SYSTEM_BUS_ADDRESS"_s, address_);
        upower_.setProcessEnvironment(env);
        upower_.setProcessChannelMode(QProcess::MergedChannels);
        // The distribution's python, where the python3-dbusmock package lives.
        upower_.start(u"/usr/bin/python3"_s,
            { u"-m"_s, u"dbusmock"_s, u"--system"_s, u"--template"_s, u"upower"_s, u"-p"_s,
                u"{\"OnBattery\": false}"_s });
        upower_.waitForStarted(5000);
    }
    ~MockUPower()
    {
        for (QProcess* p : { &upower_, &bus_ }) {
            p->terminate();
            if (!p->waitForFinished(3000)) {
                p->kill();
                p->waitForFinished(3000);
            }
        }
    }
    const QString& address() const { return address_; }

    // Calls the mock's own interface until the daemon answers (it takes a moment to claim its name).
    bool addChargingBattery(double percentage)
    {
        return waitUntil(
            [&] {
                int code = -1;
                tool(u"dbus-send"_s,
                    { u"--bus="_s + address_, u"--print-reply"_s, u"--dest=org.freedesktop.UPower"_s,
                        u"/org/freedesktop/UPower"_s, u"org.freedesktop.DBus.Mock.AddChargingBattery"_s,
                        u"string:mock_BAT"_s, u"string:Mock Battery"_s, u"double:%1"_s.arg(percentage),
                        u"int64:1800"_s },
                    &code);
                return code == 0;
            },
            10s);
    }

private:
    QProcess bus_;
    QProcess upower_;
    QString address_;
};

// The program's settings before it starts: the bar stays shown, the media controls in the bar,
// the clock and the CPU display on.
void writeStatusSettings()
{
    const QString folder = qEnvironmentVariable("XDG_CONFIG_HOME") + u"/deze"_s;
    QDir().mkpath(folder);
    QFile file(folder + u"/com.dezesoftware.deze.plist"_s);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict>
<key>autoHideEnabled</key><false/>
<key>mediaSliderDisplay</key><string>Taskbar</string>
<key>showTimeAndDate</key><true/>
<key>mediaShowCPU</key><true/>
</dict></plist>
)");
}

// The LauncherEntry signal a badge-publishing application sends, here for the session's xterm.
void publishBadge(qlonglong count)
{
    auto message = QDBusMessage::createSignal(
        u"/com/canonical/unity/launcherentry/23"_s, u"com.canonical.Unity.LauncherEntry"_s, u"Update"_s);
    message << u"application://debian-xterm.desktop"_s
            << QVariantMap { { u"count"_s, count }, { u"count-visible"_s, true } };
    QDBusConnection::sessionBus().send(message);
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
            publishBadge(3);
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

    EXPECT_TRUE(deze.terminate(10s).has_value());
}

} // namespace

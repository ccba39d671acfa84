/*
 * Runs UPowerPower against python3-dbusmock's UPower, a separate process on the session bus that
 * the tests change, stop, end and start again. The fixture starts that process and alters its
 * devices with blocking calls, while UPowerPower learns of the changes through the event loop.
 * Each change is therefore followed by waitFor(), which turns the loop until powerSources() shows
 * it. Both tests are skipped where the mock cannot be started.
 */
#include "platform/linux/UPowerPower.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>

namespace deze::native {
namespace {

using namespace Qt::StringLiterals;

// The system's Python, where the Debian package puts dbusmock (a Python of the user's own, first
// on the path, may lack it).
QString debianPython()
{
    return QFile::exists(u"/usr/bin/python3"_s) ? u"/usr/bin/python3"_s : u"python3"_s;
}
using platform::PowerSource;

// python3-dbusmock's UPower on the test's private bus: mains, and one battery at 45 %.
class UPowerPowerTest : public ::testing::Test {
protected:
    QDBusConnection bus = QDBusConnection::sessionBus();
    QProcess upower;

    void TearDown() override
    {
        // processId() is 0 when nothing runs, and kill(0, ...) would reach the test's whole
        // process group, hence the check. SIGCONT comes before terminate() because a test that
        // fails early can leave the daemon stopped, and a stopped process does not act on SIGTERM.
        if (upower.state() != QProcess::NotRunning) {
            ::kill(pid_t(upower.processId()), SIGCONT);
            upower.terminate();
            upower.waitForFinished(5000);
        }
    }
    // Can be called again once the earlier process has finished, as the second test does; the new
    // daemon starts without the devices added to the old one.
    bool start()
    {
        upower.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        upower.start(debianPython(), { u"-m"_s, u"dbusmock"_s, u"--session"_s, u"-t"_s, u"upower"_s });
        if (!upower.waitForStarted(5000))
            return false;
        // The name appears on the bus some time after the process starts. Each round waits up to
        // 25 ms for an exit, so 200 rounds make about five seconds, and a Python without dbusmock
        // is noticed at once.
        for (int i = 0; i < 200; ++i) {
            if (bus.interface()->isServiceRegistered(QString::fromLatin1(UPowerPower::service)))
                return true;
            if (upower.waitForFinished(25))
                return false; // it ended: no dbusmock
        }
        return false;
    }
    // Calls the control interface that dbusmock adds to the UPower object. An error comes back as
    // a message too, so callers compare the type with ReplyMessage.
    QDBusMessage mock(const QString& method, const QVariantList& arguments)
    {
        auto call = QDBusMessage::createMethodCall(QString::fromLatin1(UPowerPower::service),
            u"/org/freedesktop/UPower"_s, u"org.freedesktop.DBus.Mock"_s, method);
        call.setArguments(arguments);
        return bus.call(call, QDBus::Block, 5000);
    }
    void setProperty(
        const QString& path, const QString& interface, const QString& name, const QVariant& value)
    {
        auto call = QDBusMessage::createMethodCall(
            QString::fromLatin1(UPowerPower::service), path, u"org.freedesktop.DBus.Properties"_s, u"Set"_s);
        // Properties.Set takes its value as a D-Bus variant. Without the QDBusVariant wrapper the
        // bare type would be sent and the signature would not match.
        call << interface << name << QVariant::fromValue(QDBusVariant(value));
        ASSERT_EQ(bus.call(call, QDBus::Block, 5000).type(), QDBusMessage::ReplyMessage);
    }
    static bool waitFor(const std::function<bool()>& condition)
    {
        QDeadlineTimer deadline(10000);
        while (!deadline.hasExpired()) {
            // Signals and asynchronous replies are delivered only while the loop turns, so a plain
            // sleep would wait in vain.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            if (condition())
                return true;
            QThread::msleep(10);
        }
        // One last look, in case the condition came true in the final pause.
        return condition();
    }
};

TEST_F(UPowerPowerTest, ReadsTheBatteriesOnMainsAndFollowsTheirChanges)
{
    {
        // The block ends this object before the daemon starts, so it takes no part in what
        // follows.
        UPowerPower none(bus);
        EXPECT_TRUE(none.powerSources().isEmpty()) << "no UPower: no source";
    }
    if (!start())
        GTEST_SKIP() << "python3-dbusmock is not installed";
    // Added so that the comparison with a list of exactly one battery also shows the adapter being
    // left out.
    ASSERT_EQ(mock(u"AddAC"_s, { u"mock_ac"_s, u"Mock AC"_s }).type(), QDBusMessage::ReplyMessage);
    const QDBusMessage added
        = mock(u"AddDischargingBattery"_s, { u"mock_BAT"_s, u"Mock Battery"_s, 45.0, qint64(3600) });
    ASSERT_EQ(added.type(), QDBusMessage::ReplyMessage);
    // The reply carries the new device's object path, needed below to change the battery and to
    // remove it.
    const QString battery = added.arguments().value(0).toString();

    UPowerPower power(bus);
    // The battery is added as discharging and still counts as on mains: powerSourceState follows
    // the daemon's OnBattery, which is switched further down, and not the battery's own State.
    const PowerSource onMains { 45.0, 100.0, false, platform::acPowerState };
    EXPECT_TRUE(waitFor([&] { return power.powerSources() == QList<PowerSource> { onMains }; }))
        << "the mains adapter is no battery";

    int changes = 0;
    QObject::connect(&power, &platform::Power::powerSourcesChanged, [&] { ++changes; });
    // Only Energy is changed, and currentCapacity has to follow it from 45 to 50.
    setProperty(battery, u"org.freedesktop.UPower.Device"_s, u"Energy"_s, 50.0);
    ASSERT_TRUE(waitFor([&] { return power.powerSources().value(0).currentCapacity == 50.0; }));
    // UPower's State is an unsigned number in which 1 means charging; the uint keeps the D-Bus
    // type right.
    setProperty(battery, u"org.freedesktop.UPower.Device"_s, u"State"_s, QVariant::fromValue(uint(1)));
    ASSERT_TRUE(waitFor([&] { return power.powerSources().value(0).isCharging == true; }));
    setProperty(u"/org/freedesktop/UPower"_s, u"org.freedesktop.UPower"_s, u"OnBattery"_s, true);
    ASSERT_TRUE(waitFor(
        [&] { return power.powerSources().value(0).powerSourceState == platform::batteryPowerState; }));
    // At least one signal for each of the three changes; more are allowed, since one change may be
    // told in several steps.
    EXPECT_GE(changes, 3);

    // RemoveDevice is handed an object path, so the string is wrapped; a plain QString would
    // travel as a D-Bus string.
    ASSERT_EQ(mock(u"RemoveDevice"_s, { QVariant::fromValue(QDBusObjectPath(battery)) }).type(),
        QDBusMessage::ReplyMessage);
    ASSERT_TRUE(waitFor([&] { return power.powerSources().isEmpty(); }));
}

// A daemon that does not answer holds nothing up: the reading comes when it answers. One that
// leaves the bus takes its batteries with it, and one that comes onto it later brings them.
TEST_F(UPowerPowerTest, AStoppedDaemonIsReadWhenItAnswersAndOneThatLeavesTakesItsBatteries)
{
    if (!start())
        GTEST_SKIP() << "python3-dbusmock is not installed";
    ASSERT_EQ(
        mock(u"AddDischargingBattery"_s, { u"mock_BAT"_s, u"Mock Battery"_s, 45.0, qint64(3600) }).type(),
        QDBusMessage::ReplyMessage);
    const PowerSource battery { 45.0, 100.0, false, platform::acPowerState };

    ::kill(pid_t(upower.processId()), SIGSTOP);
    // Made while the daemon is already stopped, so its first questions stay unanswered. A
    // constructor that waited for them would hold up the test here.
    UPowerPower power(bus);
    int changes = 0;
    QObject::connect(&power, &platform::Power::powerSourcesChanged, [&] { ++changes; });
    EXPECT_TRUE(power.powerSources().isEmpty()) << "nothing read yet, and nothing waited for";
    // The loop is turned for 600 ms, so the list stays empty because no answer came and not
    // because no events were handled.
    QDeadlineTimer stopped(600);
    while (!stopped.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(power.powerSources().isEmpty());
    ::kill(pid_t(upower.processId()), SIGCONT);
    ASSERT_TRUE(waitFor([&] { return power.powerSources() == QList<PowerSource> { battery }; }));

    // The first reading may have been signalled already; from zero, the count covers only the
    // daemon's leaving.
    changes = 0;
    upower.terminate();
    // The process has to be gone before start() is called below, since the same QProcess is used
    // again.
    ASSERT_TRUE(upower.waitForFinished(5000));
    ASSERT_TRUE(waitFor([&] { return power.powerSources().isEmpty(); })) << "the battery went with UPower";
    EXPECT_GE(changes, 1);

    ASSERT_TRUE(start());
    ASSERT_EQ(mock(u"AddChargingBattery"_s, { u"mock_BAT2"_s, u"Mock Battery"_s, 60.0, qint64(3600) }).type(),
        QDBusMessage::ReplyMessage);
    // 60 and charging differ from the first battery's 45 and not charging, so an old reading
    // cannot pass. The size is checked first because front() needs a list that is not empty.
    EXPECT_TRUE(waitFor([&] {
        const auto sources = power.powerSources();
        return sources.size() == 1 && sources.front().currentCapacity == 60.0
            && sources.front().isCharging == true;
    })) << "UPower came back with a battery";
}

} // namespace
} // namespace deze::native

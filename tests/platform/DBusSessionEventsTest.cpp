/*
 * Checks that DBusSessionEvents turns D-Bus signals into its own screen, sleep and session signals
 * only when they come from the connection that owns the service name. Each test opens two
 * connections, lets one take the name, and sends the same signals first from the other and then
 * from the owner. The signals pass through the bus and arrive only while the event loop runs, so
 * each check spins it first. Without a private bus the tests are skipped.
 */
#include "platform/linux/DBusSessionEvents.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QVariantMap>

#include <gtest/gtest.h>

using namespace deze;

namespace {

// A stand-in for logind's manager that answers where a process's session lives.
class FakeLogin1 final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")
public:
    using QObject::QObject;
public Q_SLOTS:
    // The class info above sets the interface, and the slot's name and types make the method that
    // callers see. The process id is ignored: whoever asks gets the same session path.
    QDBusObjectPath GetSessionByPID(uint)
    {
        return QDBusObjectPath(QStringLiteral("/org/freedesktop/login1/session/_31"));
    }
};

// The tests run on a private session bus (dbus-run-session); it stands in for the system bus too.
class SessionBus : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The address is looked at first, so with none set no connection is tried. A skip here
        // also skips the test's body.
        if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")
            || !QDBusConnection::sessionBus().isConnected())
            GTEST_SKIP() << "needs a private session bus (dbus-run-session)";
    }
    void TearDown() override
    {
        // Qt keeps a named connection until it is disconnected by name; left open, it would be
        // handed out again to the next test that uses the name.
        for (const auto& name : opened)
            QDBusConnection::disconnectFromBus(name);
    }

    // Each name gets a connection of its own with its own unique address on the bus, which is what
    // makes owner and stranger different senders within one process.
    QDBusConnection connect(const QString& name)
    {
        opened.append(name);
        return QDBusConnection::connectToBus(QDBusConnection::SessionBus, name);
    }
    static void emitSignal(QDBusConnection& bus, const QString& path, const QString& interface,
        const QString& member, const QVariantList& arguments)
    {
        auto message = QDBusMessage::createSignal(path, interface, member);
        message.setArguments(arguments);
        ASSERT_TRUE(bus.send(message));
    }
    // Runs for the whole time, for signals that should not come; there is nothing to wait for.
    static void spin(int ms)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    // Returns as soon as the condition holds and gives up after five seconds. The condition is
    // asked once more at the end, so a success in the last round counts.
    static bool spinUntil(const std::function<bool()>& done)
    {
        QElapsedTimer t;
        t.start();
        while (!done() && t.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return done();
    }

    QStringList opened;
};

TEST_F(SessionBus, ScreenSaverSignalsCountOnlyFromTheNameOwner)
{
    auto owner = connect(QStringLiteral("owner"));
    auto stranger = connect(QStringLiteral("stranger"));
    ASSERT_TRUE(owner.registerService(QStringLiteral("org.freedesktop.ScreenSaver")));
    // The first connection is the system bus and the second the session bus. An unnamed one is not
    // connected, so only the screen saver's side is at work here.
    native::DBusSessionEvents events(QDBusConnection(QString()), QDBusConnection::sessionBus(), 1);
    QSignalSpy started(&events, &platform::SessionEvents::screenSaverStarted);
    QSignalSpy stopped(&events, &platform::SessionEvents::screenSaverStopped);

    // Same path, interface, member and argument as the owner's signal below; only the sender
    // differs.
    emitSignal(stranger, QStringLiteral("/org/freedesktop/ScreenSaver"),
        QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("ActiveChanged"), { true });
    spin(300);
    EXPECT_EQ(started.count(), 0);

    emitSignal(owner, QStringLiteral("/org/freedesktop/ScreenSaver"),
        QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("ActiveChanged"), { true });
    EXPECT_TRUE(spinUntil([&] { return started.count() == 1; }));
    // Sent from the second path, so both object paths are shown to be listened to.
    emitSignal(owner, QStringLiteral("/ScreenSaver"), QStringLiteral("org.freedesktop.ScreenSaver"),
        QStringLiteral("ActiveChanged"), { false });
    EXPECT_TRUE(spinUntil([&] { return stopped.count() == 1; }));
}

TEST_F(SessionBus, LogindSleepAndSessionSignalsCountOnlyFromTheNameOwner)
{
    auto owner = connect(QStringLiteral("logind"));
    auto stranger = connect(QStringLiteral("intruder"));
    FakeLogin1 manager;
    // The object is there before the name is taken, so no call can reach the name and find nothing
    // behind it.
    ASSERT_TRUE(owner.registerObject(
        QStringLiteral("/org/freedesktop/login1"), &manager, QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(owner.registerService(QStringLiteral("org.freedesktop.login1")));

    native::DBusSessionEvents events(QDBusConnection::sessionBus(), QDBusConnection(QString()), 1);
    QSignalSpy watched(&events, &native::DBusSessionEvents::sessionWatched);
    // The fake manager answers in this same thread, so the session path can arrive only while the
    // loop runs. It must be known before signals are sent on it.
    ASSERT_TRUE(spinUntil([&] { return watched.count() == 1; }));
    EXPECT_EQ(events.sessionPath(), QStringLiteral("/org/freedesktop/login1/session/_31"));
    QSignalSpy slept(&events, &platform::SessionEvents::screensDidSleep);
    QSignalSpy woke(&events, &platform::SessionEvents::screensDidWake);
    QSignalSpy resigned(&events, &platform::SessionEvents::sessionDidResignActive);

    const auto managerPath = QStringLiteral("/org/freedesktop/login1");
    const auto managerInterface = QStringLiteral("org.freedesktop.login1.Manager");
    emitSignal(stranger, managerPath, managerInterface, QStringLiteral("PrepareForSleep"), { true });
    const QVariantMap inactive { { QStringLiteral("Active"), QVariant::fromValue(QDBusVariant(false)) } };
    emitSignal(stranger, events.sessionPath(), QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("PropertiesChanged"),
        { QStringLiteral("org.freedesktop.login1.Session"), inactive, QStringList() });
    // One wait covers both of the stranger's signals, the sleep and the inactive session.
    spin(300);
    EXPECT_EQ(slept.count(), 0);
    EXPECT_EQ(resigned.count(), 0);

    emitSignal(owner, managerPath, managerInterface, QStringLiteral("PrepareForSleep"), { true });
    EXPECT_TRUE(spinUntil([&] { return slept.count() == 1; }));
    emitSignal(owner, managerPath, managerInterface, QStringLiteral("PrepareForSleep"), { false });
    EXPECT_TRUE(spinUntil([&] { return woke.count() == 1; }));
    emitSignal(owner, events.sessionPath(), QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("PropertiesChanged"),
        { QStringLiteral("org.freedesktop.login1.Session"), inactive, QStringList() });
    // The counts run from the start, so exactly one also means that the stranger's signal did not
    // arrive late.
    EXPECT_TRUE(spinUntil([&] { return resigned.count() == 1; }));
}

} // namespace

#include "DBusSessionEventsTest.moc"

#include "platform/linux/ScreenSaverDisplayAwake.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

namespace deze::native {
namespace {

using namespace Qt::StringLiterals;

const QString service = u"org.freedesktop.ScreenSaver"_s;
const QString path = u"/org/freedesktop/ScreenSaver"_s;

// A fake org.freedesktop.ScreenSaver (python3-dbusmock) on the test's private session bus that
// answers Inhibit with cookie 42 and records the calls; no system bus, so no logind.
class ScreenSaverDisplayAwakeTest : public ::testing::Test {
protected:
    QDBusConnection bus = QDBusConnection::sessionBus();
    QDBusConnection noBus = QDBusConnection::connectToBus(u"unix:path=/nonexistent/bus"_s, u"no-bus"_s);
    QProcess saver;

    void TearDown() override
    {
        stop();
        QDBusConnection::disconnectFromBus(u"no-bus"_s);
    }
    void stop()
    {
        if (saver.state() != QProcess::NotRunning) {
            saver.terminate();
            saver.waitForFinished(5000);
        }
    }
    bool start(const QString& unInhibitCode = u"pass"_s)
    {
        const QString python = QFile::exists(u"/usr/bin/python3"_s) ? u"/usr/bin/python3"_s : u"python3"_s;
        saver.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        saver.start(python, { u"-m"_s, u"dbusmock"_s, u"--session"_s, service, path, service });
        if (!saver.waitForStarted(5000))
            return false;
        bool up = false;
        for (int i = 0; i < 200 && !up; ++i) {
            up = bus.interface()->isServiceRegistered(service);
            if (!up && saver.waitForFinished(25))
                return false;
        }
        return up && addMethod(u"Inhibit"_s, u"ss"_s, u"u"_s, u"ret = 42"_s)
            && addMethod(u"UnInhibit"_s, u"u"_s, QString(), unInhibitCode);
    }
    bool addMethod(const QString& name, const QString& in, const QString& out, const QString& code)
    {
        auto call
            = QDBusMessage::createMethodCall(service, path, u"org.freedesktop.DBus.Mock"_s, u"AddMethod"_s);
        call << service << name << in << out << code;
        return bus.call(call, QDBus::Block, 5000).type() == QDBusMessage::ReplyMessage;
    }
    // The arguments of each call of a method the fake received, in order.
    QList<QVariantList> calls(const QString& method)
    {
        auto call = QDBusMessage::createMethodCall(
            service, path, u"org.freedesktop.DBus.Mock"_s, u"GetMethodCalls"_s);
        call << method;
        const QDBusMessage reply = bus.call(call, QDBus::Block, 5000);
        QList<QVariantList> out;
        if (reply.arguments().isEmpty())
            return out;
        const QDBusArgument list = reply.arguments().first().value<QDBusArgument>();
        list.beginArray();
        while (!list.atEnd()) {
            quint64 time = 0;
            QVariantList arguments;
            list.beginStructure();
            list >> time;
            list.beginArray();
            while (!list.atEnd()) {
                QDBusVariant v;
                list >> v;
                arguments << v.variant();
            }
            list.endArray();
            list.endStructure();
            out << arguments;
        }
        list.endArray();
        return out;
    }
};

TEST_F(ScreenSaverDisplayAwakeTest, AHoldInhibitsTheScreenSaverUntilItIsReleased)
{
    if (!start())
        GTEST_SKIP() << "python3-dbusmock is not installed";
    ScreenSaverDisplayAwake awake(bus, noBus);
    const auto hold = awake.create();
    ASSERT_TRUE(hold);
    EXPECT_TRUE(awake.isActive(*hold));
    const auto inhibits = calls(u"Inhibit"_s);
    ASSERT_EQ(inhibits.size(), 1);
    EXPECT_EQ(inhibits[0], (QVariantList { u"Deze"_s, u"User-selected display hold until turned off"_s }));

    EXPECT_TRUE(awake.release(*hold));
    EXPECT_FALSE(awake.isActive(*hold));
    const auto releases = calls(u"UnInhibit"_s);
    ASSERT_EQ(releases.size(), 1);
    EXPECT_EQ(releases[0].value(0).toUInt(), 42u) << "the cookie it was given";
    EXPECT_FALSE(awake.release(*hold)) << "released once";
}

TEST_F(ScreenSaverDisplayAwakeTest, AHoldEndsWithTheServiceThatGaveItAndAFailedReleaseKeepsIt)
{
    if (!start(u"raise dbus.exceptions.DBusException('busy', name='org.freedesktop.DBus.Error.Failed')"_s))
        GTEST_SKIP() << "python3-dbusmock is not installed";
    ScreenSaverDisplayAwake awake(bus, noBus);
    const auto hold = awake.create();
    ASSERT_TRUE(hold);
    EXPECT_FALSE(awake.release(*hold)) << "the service refused";
    EXPECT_TRUE(awake.isActive(*hold));

    stop();
    for (int i = 0; i < 100 && bus.interface()->isServiceRegistered(service); ++i)
        QThread::msleep(20);
    EXPECT_FALSE(awake.isActive(*hold)) << "the service that gave it has gone";
    EXPECT_FALSE(awake.create()) << "no screen saver and no logind: refused";
}

} // namespace
} // namespace deze::native

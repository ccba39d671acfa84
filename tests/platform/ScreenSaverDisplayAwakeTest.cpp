/*
 * Tests ScreenSaverDisplayAwake against a fake screen saver service that runs as a separate Python
 * process on the session bus. The fixture starts the process, scripts its two methods and reads
 * back the calls it received, while each test creates and releases holds and watches the refusal
 * signals. Requests to the service are answered later than create() and release() return, so the
 * tests poll with eventually. A test is skipped when the fake cannot be started.
 */
#include "platform/linux/ScreenSaverDisplayAwake.h"
#include "BusMock.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>

namespace deze::native {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using test::eventually;

const QString service = u"org.freedesktop.ScreenSaver"_s;
const QString path = u"/org/freedesktop/ScreenSaver"_s;

// A fake org.freedesktop.ScreenSaver (python3-dbusmock) on the test's private session bus that
// answers Inhibit with cookie 42 and records the calls; no system bus, so no logind.
class ScreenSaverDisplayAwakeTest : public ::testing::Test {
protected:
    QDBusConnection bus = QDBusConnection::sessionBus();
    // A connection to a socket that does not exist, so it is not connected. The tests hand it over
    // in the place of the system bus, and TearDown removes it by the name given here.
    QDBusConnection noBus = QDBusConnection::connectToBus(u"unix:path=/nonexistent/bus"_s, u"no-bus"_s);
    QProcess saver;

    void TearDown() override
    {
        stop();
        QDBusConnection::disconnectFromBus(u"no-bus"_s);
    }
    // Used by TearDown and also inside a test to make the service vanish from the bus. A second
    // call does nothing, as the process is no longer running.
    void stop()
    {
        // A process halted by SIGSTOP does not act on SIGTERM until it is continued, so SIGCONT
        // goes first; otherwise the wait would use up its 5 s.
        if (saver.state() != QProcess::NotRunning) {
            ::kill(pid_t(saver.processId()), SIGCONT);
            saver.terminate();
            saver.waitForFinished(5000);
        }
    }
    // Returns true once the name is on the bus and both methods are scripted. unInhibitCode is the
    // Python body of UnInhibit: the default answers with an empty reply, and a raise in it answers
    // with a D-Bus error.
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
            // Serves as the 25 ms pause between two looks, about 5 s for 200 of them, and also
            // notices a Python that has already quit, for example because the module is missing.
            if (!up && saver.waitForFinished(25))
                return false;
        }
        // The signature "ss" takes two strings, and "u" is an unsigned 32-bit number: what Inhibit
        // returns and what UnInhibit takes.
        return up && addMethod(u"Inhibit"_s, u"ss"_s, u"u"_s, u"ret = 42"_s)
            && addMethod(u"UnInhibit"_s, u"u"_s, QString(), unInhibitCode);
    }
    bool addMethod(const QString& name, const QString& in, const QString& out, const QString& code)
    {
        auto call
            = QDBusMessage::createMethodCall(service, path, u"org.freedesktop.DBus.Mock"_s, u"AddMethod"_s);
        call << service << name << in << out << code;
        // An error reply or a time-out has another message type, so either one makes start() fail.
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
        // A failed call looks the same as no calls received, so tests wait for an expected count
        // and do not trust a single empty answer.
        if (reply.arguments().isEmpty())
            return out;
        // The reply is an array of structures, each a time stamp followed by an array of variants,
        // and it has to be read in exactly that order.
        const QDBusArgument list = reply.arguments().first().value<QDBusArgument>();
        list.beginArray();
        while (!list.atEnd()) {
            quint64 time = 0;
            QVariantList arguments;
            list.beginStructure();
            // The time is not used, but it must be read to get to the arguments behind it.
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
    ASSERT_TRUE(eventually([&] { return calls(u"Inhibit"_s).size() == 1; }));
    EXPECT_EQ(calls(u"Inhibit"_s)[0],
        (QVariantList { u"Deze"_s, u"User-selected display hold until turned off"_s }));
    // Leaves time for the answer to Inhibit to be handled, so that the next check sees the hold
    // after the cookie came and not just while it was being asked for.
    test::spin(100);
    EXPECT_TRUE(awake.isActive(*hold));

    EXPECT_TRUE(awake.release(*hold));
    EXPECT_FALSE(awake.isActive(*hold));
    ASSERT_TRUE(eventually([&] { return calls(u"UnInhibit"_s).size() == 1; }));
    // value(0) gives an invalid variant when there is no argument, which reads as 0 and fails the
    // comparison without a crash.
    EXPECT_EQ(calls(u"UnInhibit"_s)[0].value(0).toUInt(), 42u) << "the cookie it was given";
    EXPECT_FALSE(awake.release(*hold)) << "released once";
}

TEST_F(ScreenSaverDisplayAwakeTest, AHoldEndsWithTheServiceThatGaveItAndAFailedReleaseKeepsIt)
{
    if (!start(u"raise dbus.exceptions.DBusException('busy', name='org.freedesktop.DBus.Error.Failed')"_s))
        GTEST_SKIP() << "python3-dbusmock is not installed";
    ScreenSaverDisplayAwake awake(bus, noBus);
    QList<quint32> refused, releaseRefused;
    QObject::connect(&awake, &platform::DisplayAwake::holdRefused, [&](quint32 h) { refused << h; });
    QObject::connect(
        &awake, &platform::DisplayAwake::releaseRefused, [&](quint32 h) { releaseRefused << h; });
    const auto hold = awake.create();
    ASSERT_TRUE(hold);
    // release() accepts the request before the service has answered. The error from UnInhibit
    // arrives later as releaseRefused, and the hold then counts as active again.
    EXPECT_TRUE(awake.release(*hold)) << "let go at once";
    ASSERT_TRUE(eventually([&] { return !releaseRefused.isEmpty(); })) << "the service refused: told";
    EXPECT_EQ(releaseRefused, QList<quint32> { *hold });
    EXPECT_TRUE(awake.isActive(*hold)) << "kept";

    // Ends the fake, so its name leaves the bus and the kept hold goes with it.
    stop();
    EXPECT_TRUE(eventually([&] { return !awake.isActive(*hold); })) << "the service that gave it has gone";
    // create() still returns a hold with no service there, because the refusal is told later
    // through the signal. Callers must therefore listen to holdRefused as well as check the return
    // value.
    const auto alone = awake.create();
    ASSERT_TRUE(alone) << "a session bus to ask";
    EXPECT_TRUE(eventually([&] { return !refused.isEmpty(); })) << "no screen saver and no logind: refused";
    EXPECT_EQ(refused, QList<quint32> { *alone });
    EXPECT_FALSE(awake.isActive(*alone));
}

// A screen saver that does not answer holds nothing up: a hold let go before the answer is ended
// when it comes, and one never answered within the time-out is told as refused.
TEST_F(ScreenSaverDisplayAwakeTest, AServiceThatDoesNotAnswerIsNotWaitedFor)
{
    if (!start())
        GTEST_SKIP() << "python3-dbusmock is not installed";
    // The third argument is the time to wait for an answer, kept short so that the last part of
    // the test need not wait long.
    ScreenSaverDisplayAwake awake(bus, noBus, 1500ms);
    QList<quint32> refused;
    QObject::connect(&awake, &platform::DisplayAwake::holdRefused, [&](quint32 h) { refused << h; });
    std::optional<quint32> early;
    {
        // Keeps the fake from answering while this scope lasts. The scope has to end before
        // calls() is used, since calls() puts its question to the same process.
        test::Stopped stopped(saver.processId());
        early = awake.create();
        ASSERT_TRUE(early);
        EXPECT_TRUE(awake.isActive(*early)) << "asked for";
        EXPECT_TRUE(awake.release(*early)) << "let go before the answer";
        test::spin(100);
    }
    // No cookie was known when the hold was released, so UnInhibit can be sent only after the late
    // answer to Inhibit has brought it.
    ASSERT_TRUE(eventually([&] { return calls(u"UnInhibit"_s).size() == 1; }))
        << "the cookie that came later is given back";
    EXPECT_FALSE(awake.isActive(*early));

    // This time the fake stays halted to the end of the test, so nothing below may use calls().
    test::Stopped stopped(saver.processId());
    const auto unanswered = awake.create();
    ASSERT_TRUE(unanswered);
    ASSERT_TRUE(eventually([&] { return !refused.isEmpty(); })) << "not answered in time: refused";
    EXPECT_EQ(refused, QList<quint32> { *unanswered });
    EXPECT_FALSE(awake.isActive(*unanswered));
}

} // namespace
} // namespace deze::native

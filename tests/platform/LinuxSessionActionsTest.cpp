/*
 * Checks which D-Bus call each session action turns into and which outcome its callback is given.
 * The fixture holds one actions object on the session bus, and its answer helper runs the event
 * loop until the asynchronous callback has spoken. Tests that need a service start a mock under
 * the real bus name, make their requests and then compare the calls the mock recorded with the
 * expected text. They are skipped when the mock cannot be started.
 */
#include "platform/linux/LinuxSessionActions.h"
#include "BusMock.h"

#include <QDBusConnection>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace deze::native {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using platform::SessionAction;
using platform::SessionRequestOutcome;
using test::BusMock;
using test::eventually;

// The members are built in the order they are declared: actions takes bus and seat, so both must
// stay above it.
class LinuxSessionActionsTest : public ::testing::Test {
protected:
    QDBusConnection bus = QDBusConnection::sessionBus();
    const QString seat = u"/org/freedesktop/DisplayManager/Seat0"_s;
    // The private bus stands for both the system and the session bus.
    LinuxSessionActions actions { bus, bus, seat };

    // The answer to one request, waited for on the event loop.
    static std::optional<SessionRequestOutcome> answer(
        LinuxSessionActions& to, SessionAction action, bool confirm = false)
    {
        // Stays empty when no answer comes in time; an empty optional equals no outcome, so the
        // caller's comparison then fails instead of reading a missing value.
        std::optional<SessionRequestOutcome> outcome;
        to.request(action, confirm, [&](SessionRequestOutcome o) {
            EXPECT_FALSE(outcome) << "answered once";
            outcome = o;
        });
        eventually([&] { return outcome.has_value(); });
        return outcome;
    }
    std::optional<SessionRequestOutcome> answer(SessionAction action, bool confirm = false)
    {
        return answer(actions, action, confirm);
    }
};

TEST_F(LinuxSessionActionsTest, WithoutServicesNothingIsTaken)
{
    for (auto action : { SessionAction::Sleep, SessionAction::Restart, SessionAction::ShutDown,
             SessionAction::LogOut, SessionAction::SwitchUser })
        EXPECT_EQ(answer(action, true), SessionRequestOutcome::NoService) << int(action);
}

TEST_F(LinuxSessionActionsTest, SleepRestartAndShutDownGoToLogindAsInteractiveRequests)
{
    BusMock logind(bus, u"org.freedesktop.login1"_s, u"/org/freedesktop/login1"_s);
    // The -t option loads dbusmock's ready-made logind template, which brings its own methods; the
    // other services here need addMethod.
    if (!logind.start({ u"-t"_s, u"logind"_s }))
        GTEST_SKIP() << "python3-dbusmock is not installed";
    EXPECT_EQ(answer(SessionAction::Sleep), SessionRequestOutcome::Taken);
    EXPECT_EQ(answer(SessionAction::Restart), SessionRequestOutcome::Taken);
    EXPECT_EQ(answer(SessionAction::ShutDown, true), SessionRequestOutcome::Taken);
    // The recorded argument is true for all three, although only ShutDown was asked with confirm
    // set: confirm does not change what logind is sent.
    EXPECT_EQ(logind.calls(3), (QStringList { u"Suspend(true)"_s, u"Reboot(true)"_s, u"PowerOff(true)"_s }));
    // The mock is still running, so NoService here means that LogOut is not routed to logind at
    // all.
    EXPECT_EQ(answer(SessionAction::LogOut, true), SessionRequestOutcome::NoService)
        << "logind never ends the session";
    EXPECT_EQ(logind.calls(3).size(), 3);
}

// Each session manager, with and without its own confirmation.
TEST_F(LinuxSessionActionsTest, LogOutAsksTheSessionManagerThatRuns)
{
    // Service and interface are kept apart because they can differ: Xfce owns
    // org.xfce.SessionManager but its interface is org.xfce.Session.Manager.
    struct Manager {
        QString service, path, interface, method, signature;
        QStringList expected; // with confirmation, then without
    };
    // The managers encode confirmation differently. Dropping it turns GNOME's argument from 0 to
    // 1, but Xfce's first argument from true to false and KDE's first from 1 to 0.
    const Manager managers[] = {
        { u"org.gnome.SessionManager"_s, u"/org/gnome/SessionManager"_s, u"org.gnome.SessionManager"_s,
            u"Logout"_s, u"u"_s, { u"Logout(0)"_s, u"Logout(1)"_s } },
        { u"org.xfce.SessionManager"_s, u"/org/xfce/SessionManager"_s, u"org.xfce.Session.Manager"_s,
            u"Logout"_s, u"bb"_s, { u"Logout(true,true)"_s, u"Logout(false,true)"_s } },
        { u"org.kde.ksmserver"_s, u"/KSMServer"_s, u"org.kde.KSMServerInterface"_s, u"logout"_s, u"iii"_s,
            { u"logout(1,0,3)"_s, u"logout(0,0,0)"_s } },
    };
    for (const auto& m : managers) {
        SCOPED_TRACE(m.service.toStdString());
        BusMock manager(bus, m.service, m.path);
        if (!manager.start({ m.service, m.path, m.interface }))
            GTEST_SKIP() << "python3-dbusmock is not installed";
        // The signature uses D-Bus type codes: u is one unsigned integer, bb two booleans, iii
        // three integers. It has to match the arguments in expected.
        ASSERT_TRUE(manager.addMethod(m.interface, m.method, m.signature));
        EXPECT_EQ(answer(SessionAction::LogOut, true), SessionRequestOutcome::Taken);
        EXPECT_EQ(answer(SessionAction::LogOut, false), SessionRequestOutcome::Taken);
        EXPECT_EQ(manager.calls(2), m.expected);
    }
}

TEST_F(LinuxSessionActionsTest, SwitchUsersShowsLightDMsGreeterAtTheSeatAndTellsARefusal)
{
    BusMock lightdm(bus, u"org.freedesktop.DisplayManager"_s, seat);
    if (!lightdm.start(
            { u"org.freedesktop.DisplayManager"_s, seat, u"org.freedesktop.DisplayManager.Seat"_s }))
        GTEST_SKIP() << "python3-dbusmock is not installed";
    ASSERT_TRUE(lightdm.addMethod(u"org.freedesktop.DisplayManager.Seat"_s, u"SwitchToGreeter"_s, QString()));
    EXPECT_EQ(answer(SessionAction::SwitchUser), SessionRequestOutcome::Taken);
    EXPECT_EQ(lightdm.calls(1), QStringList { u"SwitchToGreeter()"_s });

    // The mock still owns the bus name, so NoService also covers a running service that has no
    // object for the seat.
    LinuxSessionActions elsewhere(bus, bus, u"/org/freedesktop/DisplayManager/Seat1"_s);
    EXPECT_EQ(answer(elsewhere, SessionAction::SwitchUser), SessionRequestOutcome::NoService)
        << "no such seat";
    LinuxSessionActions noSeat(bus, bus, QString());
    EXPECT_EQ(answer(noSeat, SessionAction::SwitchUser), SessionRequestOutcome::NoService)
        << "not a LightDM session";

    // Adding the method again gives it a body that raises a D-Bus error. The service now does
    // reply, which is why the outcome is Refused and not NoService.
    ASSERT_TRUE(lightdm.addMethod(u"org.freedesktop.DisplayManager.Seat"_s, u"SwitchToGreeter"_s, QString(),
        u"raise dbus.exceptions.DBusException('no greeter', name='org.freedesktop.DBus.Error.Failed')"_s));
    EXPECT_EQ(answer(SessionAction::SwitchUser), SessionRequestOutcome::Refused);
}

// A service that does not answer holds nothing up: the request returns at once and its answer is
// told as missing once the time-out passes; an answer after the actions are gone finds nothing.
TEST_F(LinuxSessionActionsTest, AServiceThatDoesNotAnswerIsToldAndOutlivedSafely)
{
    BusMock logind(bus, u"org.freedesktop.login1"_s, u"/org/freedesktop/login1"_s);
    if (!logind.start({ u"-t"_s, u"logind"_s }))
        GTEST_SKIP() << "python3-dbusmock is not installed";
    // Both limits are short and equal, so the test is quick whichever of them applies to the
    // request.
    LinuxSessionActions slow(bus, bus, seat, { .call = 600ms, .waitingOnUser = 600ms });
    {
        // The stopped process keeps its bus name, so requests are still delivered to it and go
        // unanswered instead of failing with NoService.
        test::Stopped stopped(logind.processId());
        std::optional<SessionRequestOutcome> outcome;
        slow.request(SessionAction::Sleep, false, [&](SessionRequestOutcome o) { outcome = o; });
        EXPECT_FALSE(outcome) << "nothing waited for the answer";
        EXPECT_TRUE(eventually([&] { return outcome.has_value(); }));
        EXPECT_EQ(outcome, SessionRequestOutcome::NoAnswer);

        // Destroyed while its reply is outstanding, since the service cannot answer before this
        // block ends.
        auto gone = std::make_unique<LinuxSessionActions>(bus, bus, seat);
        bool heard = false;
        gone->request(SessionAction::Restart, false, [&](SessionRequestOutcome) { heard = true; });
        gone.reset();
        EXPECT_FALSE(heard);
    }
    // The service runs again once the block is left, and its late replies come in here: one for a
    // request already told as NoAnswer, one for an object already destroyed.
    test::spin(300);
    // Suspend is in the list although its caller was told NoAnswer: the time-out ends the waiting
    // and does not withdraw the call.
    EXPECT_EQ(logind.calls(2), (QStringList { u"Suspend(true)"_s, u"Reboot(true)"_s }))
        << "both reached the service once it went on";
}

} // namespace
} // namespace deze::native

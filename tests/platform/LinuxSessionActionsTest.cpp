#include "platform/linux/LinuxSessionActions.h"
#include "BusMock.h"

#include <QDBusConnection>

#include <gtest/gtest.h>

namespace deze::native {
namespace {

using namespace Qt::StringLiterals;
using platform::SessionAction;
using test::BusMock;

class LinuxSessionActionsTest : public ::testing::Test {
protected:
    QDBusConnection bus = QDBusConnection::sessionBus();
    const QString seat = u"/org/freedesktop/DisplayManager/Seat0"_s;
    // The private bus stands for both the system and the session bus.
    LinuxSessionActions actions { bus, bus, seat };
};

TEST_F(LinuxSessionActionsTest, WithoutServicesNothingIsTaken)
{
    for (auto action : { SessionAction::Sleep, SessionAction::Restart, SessionAction::ShutDown,
             SessionAction::LogOut, SessionAction::SwitchUser })
        EXPECT_FALSE(actions.request(action, true)) << int(action);
}

TEST_F(LinuxSessionActionsTest, SleepRestartAndShutDownGoToLogindAsInteractiveRequests)
{
    BusMock logind(bus, u"org.freedesktop.login1"_s, u"/org/freedesktop/login1"_s);
    if (!logind.start({ u"-t"_s, u"logind"_s }))
        GTEST_SKIP() << "python3-dbusmock is not installed";
    EXPECT_TRUE(actions.request(SessionAction::Sleep, false));
    EXPECT_TRUE(actions.request(SessionAction::Restart, false));
    EXPECT_TRUE(actions.request(SessionAction::ShutDown, true));
    EXPECT_EQ(logind.calls(3), (QStringList { u"Suspend(true)"_s, u"Reboot(true)"_s, u"PowerOff(true)"_s }));
    EXPECT_FALSE(actions.request(SessionAction::LogOut, true)) << "logind never ends the session";
    EXPECT_EQ(logind.calls(3).size(), 3);
}

// Each session manager, with and without its own confirmation.
TEST_F(LinuxSessionActionsTest, LogOutAsksTheSessionManagerThatRuns)
{
    struct Manager {
        QString service, path, interface, method, signature;
        QStringList expected; // with confirmation, then without
    };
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
        ASSERT_TRUE(manager.addMethod(m.interface, m.method, m.signature));
        EXPECT_TRUE(actions.request(SessionAction::LogOut, true));
        EXPECT_TRUE(actions.request(SessionAction::LogOut, false));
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
    EXPECT_TRUE(actions.request(SessionAction::SwitchUser, false));
    EXPECT_EQ(lightdm.calls(1), QStringList { u"SwitchToGreeter()"_s });

    LinuxSessionActions elsewhere(bus, bus, u"/org/freedesktop/DisplayManager/Seat1"_s);
    EXPECT_FALSE(elsewhere.request(SessionAction::SwitchUser, false)) << "no such seat";
    LinuxSessionActions noSeat(bus, bus, QString());
    EXPECT_FALSE(noSeat.request(SessionAction::SwitchUser, false)) << "not a LightDM session";

    ASSERT_TRUE(lightdm.addMethod(u"org.freedesktop.DisplayManager.Seat"_s, u"SwitchToGreeter"_s, QString(),
        u"raise dbus.exceptions.DBusException('no greeter', name='org.freedesktop.DBus.Error.Failed')"_s));
    EXPECT_FALSE(actions.request(SessionAction::SwitchUser, false));
}

} // namespace
} // namespace deze::native

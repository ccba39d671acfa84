#include "e2e/X11Desktop.h"
#include "platform/BusMock.h"
#include "support/PrivateBus.h"

#include <QDBusConnection>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QUrl>

#include <gtest/gtest.h>

using namespace deze::e2e;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

void writeSettings()
{
    ASSERT_TRUE(keepTaskbarShown("<key>taskbarLocation</key><string>bottomL</string>"));
}

// Where the program's shown window of this name has its inside, when it shows one.
std::optional<QPoint> windowOf(qint64 pid, const QString& name)
{
    const QStringList ids
        = tool(u"xdotool"_s, { u"search"_s, u"--onlyvisible"_s, u"--pid"_s, QString::number(pid) })
              .split(u'\n', Qt::SkipEmptyParts);
    static const QRegularExpression x(uR"(Absolute upper-left X:\s+(-?\d+))"_s),
        y(uR"(Absolute upper-left Y:\s+(-?\d+))"_s);
    for (const QString& id : ids) {
        const QString info = tool(u"xwininfo"_s, { u"-id"_s, id });
        if (info.contains(u" \""_s + name + u"\""_s))
            return QPoint(x.match(info).captured(1).toInt(), y.match(info).captured(1).toInt());
    }
    return std::nullopt;
}

bool shown(qint64 pid, const QString& name)
{
    return windowOf(pid, name).has_value();
}

} // namespace

// The places column of the running program: "Home Folder" asks the file manager (a fake one on
// the session bus) for the home folder and closes the menu, Terminal starts a terminal, and the
// power button's "Sleep" reaches a fake logind on the stand-in system bus.
TEST(StartMenuPlaces, HomeFolderTerminalAndSleepReachTheirServices)
{
    if (!QDBusConnection::sessionBus().isConnected())
        GTEST_SKIP() << "needs a session bus";
    // A bus of the test's own stands in for the system bus. Nothing the test does may reach the
    // machine's own: the program is started only with this bus as its system bus.
    deze::test::PrivateBus system;
    ASSERT_FALSE(system.address().isEmpty()) << "the stand-in system bus started";
    deze::test::BusMock logind(
        system.connection(u"standInSystemBus"_s), u"org.freedesktop.login1"_s, u"/org/freedesktop/login1"_s);
    // The mock takes the bus as its session bus.
    logind.setEnvironment(system.environment(deze::test::PrivateBus::Role::Session));
    if (!logind.start({ u"-t"_s, u"logind"_s }))
        GTEST_SKIP() << "python3-dbusmock is not installed";
    deze::test::BusMock files(
        QDBusConnection::sessionBus(), u"org.freedesktop.FileManager1"_s, u"/org/freedesktop/FileManager1"_s);
    ASSERT_TRUE(files.start({ u"org.freedesktop.FileManager1"_s, u"/org/freedesktop/FileManager1"_s,
        u"org.freedesktop.FileManager1"_s }));
    ASSERT_TRUE(files.addMethod(u"org.freedesktop.FileManager1"_s, u"ShowFolders"_s, u"ass"_s));
    deze::test::BusMock session(
        QDBusConnection::sessionBus(), u"org.gnome.SessionManager"_s, u"/org/gnome/SessionManager"_s);
    ASSERT_TRUE(session.start(
        { u"org.gnome.SessionManager"_s, u"/org/gnome/SessionManager"_s, u"org.gnome.SessionManager"_s }));
    ASSERT_TRUE(session.addMethod(u"org.gnome.SessionManager"_s, u"Logout"_s, u"u"_s));
    writeSettings();

    DezeProcess deze({}, { u"DBUS_SYSTEM_BUS_ADDRESS="_s + system.address() });
    ASSERT_TRUE(waitUntil([&] { return shown(deze.pid(), u"Deze"_s); }, 30s)) << deze.output().toStdString();
    waitUntil([] { return false; }, 1500ms);
    const QPoint startButton(20, 783);
    clickAt(startButton, 1);
    ASSERT_TRUE(waitUntil([&] { return shown(deze.pid(), u"Start Menu"_s); }, 5s));
    waitUntil([] { return false; }, 800ms);
    screenshot(u"startmenu-places"_s);

    // Home Folder: the file manager shows the home folder, and the menu goes.
    clickAt(QPoint(307, 393), 1);
    const QString home = QUrl::fromLocalFile(QDir::homePath()).toString();
    EXPECT_EQ(files.calls(1), QStringList { u"ShowFolders("_s + home + u",)"_s });
    EXPECT_TRUE(waitUntil([&] { return !shown(deze.pid(), u"Start Menu"_s); }, 5s));

    // Terminal: the desktop's terminal (xterm's entry here) starts.
    const auto xterms = [] {
        int count = 0;
        for (const auto& w : clientWindows())
            count += w.title.contains(u"xterm"_s, Qt::CaseInsensitive) ? 1 : 0;
        return count;
    };
    const int before = xterms();
    clickAt(startButton, 1);
    ASSERT_TRUE(waitUntil([&] { return shown(deze.pid(), u"Start Menu"_s); }, 5s));
    waitUntil([] { return false; }, 500ms);
    clickAt(QPoint(295, 639), 1);
    EXPECT_TRUE(waitUntil([&] { return xterms() == before + 1; }, 10s)) << "a terminal window opened";

    // Power: the menu goes, the dialog comes; "Sleep" reaches logind, "Log Out" the session
    // manager with its own question (the "Hotkeys" mode).
    const auto choose = [&](QPoint inDialog) {
        clickAt(startButton, 1);
        ASSERT_TRUE(waitUntil([&] { return shown(deze.pid(), u"Start Menu"_s); }, 5s));
        waitUntil([] { return false; }, 500ms);
        clickAt(QPoint(355, 734), 1);
        ASSERT_TRUE(waitUntil([&] { return shown(deze.pid(), u"Power Options"_s); }, 5s));
        EXPECT_FALSE(shown(deze.pid(), u"Start Menu"_s)) << "the menu went first";
        waitUntil([] { return false; }, 800ms);
        screenshot(u"startmenu-power-options"_s);
        clickAt(*windowOf(deze.pid(), u"Power Options"_s) + inDialog, 1);
        EXPECT_TRUE(waitUntil([&] { return !shown(deze.pid(), u"Power Options"_s); }, 5s));
    };
    choose(QPoint(183, 41));
    EXPECT_EQ(logind.calls(1), QStringList { u"Suspend(true)"_s });
    choose(QPoint(122, 134));
    EXPECT_EQ(session.calls(1), QStringList { u"Logout(0)"_s });
    EXPECT_EQ(logind.calls(1).size(), 1) << "nothing else reached logind";
    EXPECT_TRUE(deze.terminate(10s).has_value());
}

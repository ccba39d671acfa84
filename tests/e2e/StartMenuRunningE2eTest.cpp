#include "e2e/X11Desktop.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

using namespace deze::e2e;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

void key(const QString& name)
{
    tool(u"xdotool"_s, { u"key"_s, name });
}

class StartMenuRunning : public ::testing::Test {
protected:
    // The newest place the log gives for a painted Start Menu element.
    QRect place(DezeProcess& deze, const QString& name)
    {
        log_ += QString::fromUtf8(deze.readOutput());
        return paintedButtons(log_).value(u'[' + name + u']');
    }
    QRect waitForPlace(DezeProcess& deze, const QString& name)
    {
        QRect at;
        waitUntil(
            [&] {
                at = place(deze, name);
                return !at.isEmpty();
            },
            5s);
        return at;
    }
    static bool openMenu()
    {
        clickAt({ 20, 783 }, 1);
        const bool shown = waitUntil([] { return windowTitled(u"Start Menu"_s).has_value(); }, 5s);
        pause(700ms); // the opening animation ends
        return shown;
    }
    bool openList(DezeProcess& deze, const QString& tab)
    {
        if (!openMenu())
            return false;
        const QRect at = waitForPlace(deze, u"listTab:"_s + tab);
        if (at.isEmpty())
            return false;
        clickAt(at.center(), 1);
        pause(600ms);
        return true;
    }
    static bool menuClosed()
    {
        return waitUntil([] { return !windowTitled(u"Start Menu"_s).has_value(); }, 5s);
    }
    static qint64 pidOf(const QString& title)
    {
        const auto w = windowTitled(title);
        return w ? w->pid : -1;
    }

    QString log_;
};

// Three terminals in the Running list, all ticked: a row click and its "Windows" menu bring a
// terminal forward, Recents lists the one the program brought forward, and quitting with one
// unticked ends exactly the other two.
TEST_F(StartMenuRunning, TheTickedApplicationsAreActivatedListedAndQuitTogether)
{
    // The bar along the bottom, the start button in its left corner.
    keepTaskbarShown("<key>taskbarLocation</key><string>bottomL</string>");
    QProcess gamma;
    gamma.start(u"xterm"_s, { u"-T"_s, u"gamma"_s });
    ASSERT_TRUE(waitUntil([] { return windowTitled(u"gamma"_s).has_value(); }, 10s));
    const qint64 alpha = pidOf(u"alpha"_s);
    const qint64 beta = pidOf(u"beta"_s);
    const qint64 third = pidOf(u"gamma"_s);
    ASSERT_GT(alpha, 0);
    ASSERT_GT(beta, 0);
    ASSERT_GT(third, 0);
    const auto row = [](qint64 pid) -> QString { return u"running:"_s + QString::number(pid); };

    DezeProcess deze({}, { u"QT_LOGGING_RULES=deze.taskbar.debug=true;deze.startmenu.debug=true"_s });
    ASSERT_TRUE(waitUntil([&] { return windowTitled(u"Deze"_s).has_value(); }, 30s))
        << deze.output().toStdString();
    pause(1500ms);

    // A row click brings its terminal forward and closes the menu.
    ASSERT_TRUE(openList(deze, u"Running"_s));
    for (const qint64 pid : { alpha, beta, third })
        EXPECT_FALSE(waitForPlace(deze, row(pid)).isEmpty()) << pid;
    screenshot(u"startmenu-running"_s);
    clickAt(place(deze, row(third)).center(), 1);
    EXPECT_TRUE(menuClosed());
    EXPECT_TRUE(waitUntil([] { return activeWindowName() == u"gamma"_s; }, 5s))
        << activeWindowName().toStdString();

    // The row's "Windows" menu lists its window; choosing it brings that window forward.
    ASSERT_TRUE(openList(deze, u"Running"_s));
    clickAt(waitForPlace(deze, row(alpha)).center(), 3);
    pause(500ms);
    screenshot(u"startmenu-running-row-menu"_s);
    key(u"Down"_s);
    key(u"Right"_s);
    pause(300ms);
    key(u"Return"_s);
    EXPECT_TRUE(waitUntil([] { return activeWindowName() == u"alpha"_s; }, 5s))
        << activeWindowName().toStdString();
    EXPECT_TRUE(menuClosed());

    // Recents holds the window the program brought forward, not the windows found at the start;
    // a row there brings its window forward again.
    ASSERT_TRUE(openList(deze, u"Running"_s));
    clickAt(waitForPlace(deze, row(third)).center(), 1);
    ASSERT_TRUE(waitUntil([] { return activeWindowName() == u"gamma"_s; }, 5s))
        << activeWindowName().toStdString();
    ASSERT_TRUE(openList(deze, u"Recents"_s));
    EXPECT_FALSE(waitForPlace(deze, u"recent:alpha"_s).isEmpty());
    screenshot(u"startmenu-recents"_s);
    EXPECT_TRUE(place(deze, u"recent:beta"_s).isEmpty()) << "found at the start, never brought forward";
    clickAt(place(deze, u"recent:alpha"_s).center(), 1);
    EXPECT_TRUE(waitUntil([] { return activeWindowName() == u"alpha"_s; }, 5s))
        << activeWindowName().toStdString();
    EXPECT_TRUE(menuClosed());

    // Untick alpha: the quit ends beta and gamma only.
    ASSERT_TRUE(openList(deze, u"Running"_s));
    const QRect alphaRow = waitForPlace(deze, row(alpha));
    ASSERT_FALSE(alphaRow.isEmpty());
    // The tick box stands just before the row's button.
    clickAt(QPoint(alphaRow.left() - 16, alphaRow.center().y()), 1);
    pause(400ms);
    screenshot(u"startmenu-running-unticked"_s);
    const QRect quit = waitForPlace(deze, u"startMenuRunningQuit"_s);
    ASSERT_FALSE(quit.isEmpty());
    clickAt(quit.center(), 1);
    ASSERT_TRUE(
        waitUntil([] { return windowTitled(u"Quit selected Running Applications?"_s).has_value(); }, 5s));
    pause(600ms);
    screenshot(u"startmenu-running-quit"_s);
    // A dialog of the program, with its icon, that the window manager offers no maximize for.
    const auto question = windowTitled(u"Quit selected Running Applications?"_s);
    ASSERT_TRUE(question);
    EXPECT_TRUE(question->types.contains(u"_NET_WM_WINDOW_TYPE_DIALOG"_s))
        << question->types.join(u' ').toStdString();
    const QString id = QString::number(question->id);
    EXPECT_TRUE(tool(u"xprop"_s, { u"-id"_s, id, u"WM_TRANSIENT_FOR"_s }).contains(u"window id"_s));
    EXPECT_FALSE(tool(u"xprop"_s, { u"-id"_s, id, u"_NET_WM_ALLOWED_ACTIONS"_s }).contains(u"MAXIMIZE"_s));
    EXPECT_TRUE(tool(u"xprop"_s, { u"-id"_s, id, u"_NET_WM_ICON"_s }).contains(u"Icon (128 x 128)"_s))
        << "the program's icon, drawn at every size";
    key(u"Return"_s);
    EXPECT_TRUE(waitUntil([] { return !windowTitled(u"beta"_s) && !windowTitled(u"gamma"_s); }, 15s));
    EXPECT_TRUE(endsWithin(gamma, 5s));
    EXPECT_TRUE(windowTitled(u"alpha"_s).has_value()) << "the unticked terminal stays";
    EXPECT_TRUE(deze.terminate(10s).has_value());
}

// Typing in Find Anything lists the installed terminal entry; its click starts a new terminal and
// closes the menu.
TEST_F(StartMenuRunning, TypingXtermListsTheFixtureEntryAndClickingItStartsOne)
{
    keepTaskbarShown("<key>taskbarLocation</key><string>bottomL</string>");
    const QString applications = qEnvironmentVariable("XDG_DATA_HOME") + u"/applications"_s;
    ASSERT_TRUE(QDir().mkpath(applications));
    QFile entry(applications + u"/deze-fixture-xterm.desktop"_s);
    ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
    entry.write("[Desktop Entry]\nType=Application\nName=Fixture XTerm\nExec=xterm -T fixture-xterm\n");
    entry.close();

    DezeProcess deze({}, { u"QT_LOGGING_RULES=deze.taskbar.debug=true;deze.startmenu.debug=true"_s });
    ASSERT_TRUE(waitUntil([&] { return windowTitled(u"Deze"_s).has_value(); }, 30s))
        << deze.output().toStdString();
    pause(1500ms);

    ASSERT_TRUE(openMenu());
    const QRect field = waitForPlace(deze, u"findAnythingField"_s);
    ASSERT_FALSE(field.isEmpty());
    clickAt(field.center(), 1);
    pause(300ms);
    tool(u"xdotool"_s, { u"type"_s, u"--delay"_s, u"60"_s, u"xterm"_s });
    const QRect result = waitForPlace(deze, u"search:Fixture XTerm"_s);
    ASSERT_FALSE(result.isEmpty()) << log_.right(3000).toStdString();
    pause(300ms);
    screenshot(u"startmenu-search-xterm"_s);
    EXPECT_FALSE(windowTitled(u"fixture-xterm"_s).has_value());
    clickAt(result.center(), 1);
    EXPECT_TRUE(menuClosed());
    EXPECT_TRUE(waitUntil([] { return windowTitled(u"fixture-xterm"_s).has_value(); }, 10s))
        << "no new terminal mapped";
    pause(500ms);
    screenshot(u"startmenu-search-xterm-started"_s);
    if (const auto started = windowTitled(u"fixture-xterm"_s); started && started->pid > 0)
        tool(u"kill"_s, { QString::number(started->pid) });
    EXPECT_TRUE(deze.terminate(10s).has_value());
}

} // namespace

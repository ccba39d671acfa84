#include "e2e/X11Desktop.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace deze::e2e;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

QString launchLog()
{
    return qEnvironmentVariable("HOME") + u"/linux-desktop-launches.log"_s;
}

QStringList launchLines()
{
    QFile file(launchLog());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

// The entries of this test's own applications, in the session's data folder: galculator as Debian
// installs it (no Calculator category) and a browser the session chose for web links, each the
// test's client started with its name; nothing the machine has installed is used.
void installApplications()
{
    const QString folder = qEnvironmentVariable("XDG_DATA_HOME") + u"/applications"_s;
    ASSERT_TRUE(QDir().mkpath(folder));
    const auto write = [&folder](const QString& id, const QByteArray& name, const QByteArray& extra) {
        QFile file(folder + u'/' + id + u".desktop"_s);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("[Desktop Entry]\nType=Application\nName=" + name + "\nExec=" DEZE_LAUNCH_CLIENT " "
            + id.toUtf8() + "\nStartupWMClass=deze-launch-client\n" + extra);
    };
    write(u"galculator"_s, "Galculator", "Categories=GNOME;Utility;\n");
    write(u"test-browser"_s, "Test Browser",
        "Categories=Network;WebBrowser;\nMimeType=x-scheme-handler/https;x-scheme-handler/http;\n");
    const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    ASSERT_TRUE(QDir().mkpath(config));
    QFile list(config + u"/mimeapps.list"_s);
    ASSERT_TRUE(list.open(QIODevice::WriteOnly | QIODevice::Truncate));
    list.write("[Default Applications]\nx-scheme-handler/https=test-browser.desktop\n");
}

void removeSettingsFile()
{
    QFile::remove(qEnvironmentVariable("XDG_CONFIG_HOME") + u"/deze/com.dezesoftware.deze.plist"_s);
}

bool clientWindowShown()
{
    for (const X11Window& window : clientWindows())
        if (window.title.startsWith(u"launch-client "_s))
            return true;
    return false;
}

bool viewable(quint32 id)
{
    return tool(u"xwininfo"_s, { u"-id"_s, QString::number(id) }).contains(u"Map State: IsViewable"_s);
}

class LinuxDesktop : public ::testing::Test {
protected:
    void TearDown() override { QFile::remove(launchLog()); }
    QRect place(DezeProcess& deze, const QString& name)
    {
        log_ += QString::fromUtf8(deze.readOutput());
        return paintedButtons(log_).value(name);
    }
    bool logged(DezeProcess& deze, const QString& text, std::chrono::milliseconds limit)
    {
        return waitUntil(
            [&] {
                log_ += QString::fromUtf8(deze.readOutput());
                return log_.contains(text);
            },
            limit);
    }
    QString log_;
};

// The default favorites on this desktop: Calculator is galculator, whose entry names no
// Calculator category, and Safari the session's browser; each starts its own program.
TEST_F(LinuxDesktop, CalculatorStartsGalculatorAndSafariTheSessionsBrowser)
{
    installApplications();
    keepTaskbarShown("<key>taskbarLocation</key><string>bottomL</string>");
    DezeProcess deze({},
        { u"QT_LOGGING_RULES=deze.taskbar.debug=true;deze.startmenu.debug=true"_s,
            u"DEZE_LAUNCH_LOG="_s + launchLog() });
    ASSERT_TRUE(waitUntil([&] { return windowTitled(u"Deze"_s).has_value(); }, 30s))
        << deze.output().toStdString();
    waitUntil([] { return false; }, 1500ms);

    const struct {
        QString favorite;
        QString line;
    } favorites[] = {
        { u"[favorite:app:com.apple.calculator]"_s, u"start|galculator"_s },
        { u"[favorite:app:com.apple.Safari]"_s, u"start|test-browser"_s },
    };
    for (const auto& f : favorites) {
        SCOPED_TRACE(f.favorite.toStdString());
        clickAt({ 20, 783 }, 1);
        ASSERT_TRUE(waitUntil([] { return windowTitled(u"Start Menu"_s).has_value(); }, 5s));
        QRect row;
        ASSERT_TRUE(waitUntil(
            [&] {
                row = place(deze, f.favorite);
                return !row.isEmpty();
            },
            5s))
            << log_.right(2000).toStdString();
        waitUntil([] { return false; }, 700ms); // the opening animation ends
        if (f.line.endsWith(u"galculator"_s))
            screenshot(u"linux-favorites"_s);
        const qsizetype before = launchLines().size();
        clickAt(place(deze, f.favorite).center(), 1);
        EXPECT_TRUE(waitUntil([&] { return launchLines().size() > before; }, 10s));
        EXPECT_EQ(launchLines().value(before), f.line) << launchLines().join(u"; "_s).toStdString();
        waitUntil([] { return !windowTitled(u"Start Menu"_s).has_value(); }, 5s);
        // Both entries start the test's one client: the started one goes before the next, so
        // that the next is no application already running.
        ASSERT_TRUE(waitUntil([] { return clientWindowShown(); }, 10s));
        tool(u"xdotool"_s, { u"search"_s, u"--name"_s, u"^launch-client "_s, u"windowkill"_s, u"%@"_s });
        EXPECT_TRUE(waitUntil([] { return !clientWindowShown(); }, 10s));
        waitUntil([] { return false; }, 1000ms);
    }
    const auto status = deze.terminate(10s);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0) << deze.output().right(6000).toStdString();
}

// A tab shows its window's title when the pointer rests on it, as the other taskbars do.
TEST_F(LinuxDesktop, HoveringATabShowsItsWindowsTitle)
{
    keepTaskbarShown(
        "<key>taskbarLocation</key><string>bottomL</string><key>groupingMode</key><string>never</string>");
    DezeProcess deze({}, { u"QT_LOGGING_RULES=deze.taskbar.debug=true"_s });
    ASSERT_TRUE(waitUntil([&] { return windowTitled(u"Deze"_s).has_value(); }, 30s))
        << deze.output().toStdString();
    QRect tab;
    ASSERT_TRUE(waitUntil(
        [&] {
            tab = place(deze, u"alpha"_s);
            return !tab.isEmpty();
        },
        20s))
        << log_.right(2000).toStdString();
    waitUntil([] { return false; }, 1000ms);
    const int windowsBefore = static_cast<int>(
        tool(u"xdotool"_s, { u"search"_s, u"--onlyvisible"_s, u"--pid"_s, QString::number(deze.pid()) })
            .split(u'\n', Qt::SkipEmptyParts)
            .size());
    movePointerTo(tab.center() + QPoint(1, 0));
    movePointerTo(tab.center());
    EXPECT_TRUE(logged(deze, u"tool tip alpha"_s, 10s)) << log_.right(2000).toStdString();
    EXPECT_TRUE(waitUntil(
        [&] {
            return tool(u"xdotool"_s,
                       { u"search"_s, u"--onlyvisible"_s, u"--pid"_s, QString::number(deze.pid()) })
                       .split(u'\n', Qt::SkipEmptyParts)
                       .size()
                > windowsBefore;
        },
        5s))
        << "the tip's window is shown";
    screenshot(u"linux-tab-tooltip"_s);
    movePointerTo({ 640, 300 });
    const auto status = deze.terminate(10s);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0) << deze.output().right(6000).toStdString();
}

// The very first start (no settings file) with auto-hide on, as it is by default: the bar shows
// once where it is, then hides by its own rules once the pointer is away from it.
TEST_F(LinuxDesktop, AFirstStartShowsTheBarWhichThenHidesAfterThePointerLeaves)
{
    removeSettingsFile();
    movePointerTo({ 640, 400 });
    DezeProcess deze({}, { u"QT_LOGGING_RULES=deze.panels.debug=true"_s });
    std::optional<X11Window> bar;
    ASSERT_TRUE(waitUntil([&] { return (bar = windowTitled(u"Deze"_s)).has_value(); }, 30s))
        << deze.output().toStdString();
    ASSERT_TRUE(logged(deze, u"first start: the bar shows once where it is"_s, 20s))
        << log_.right(3000).toStdString();
    EXPECT_TRUE(waitUntil([&] { return viewable(bar->id); }, 5s)) << "shown";
    screenshot(u"linux-first-start-bar"_s);
    EXPECT_TRUE(waitUntil([&] { return !viewable(bar->id); }, 10s)) << "hidden again, the pointer being away";
    waitUntil([] { return false; }, 3000ms);
    EXPECT_FALSE(viewable(bar->id)) << "it showed once only";
    screenshot(u"linux-first-start-hidden"_s);
    const auto status = deze.terminate(10s);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0) << deze.output().right(6000).toStdString();
}

// An option the program does not know prints the usage and ends with status 2, starting nothing.
TEST_F(LinuxDesktop, AnUnknownOptionPrintsTheUsageAndExitsTwo)
{
    DezeProcess deze({ u"--bogus"_s });
    const auto status = deze.waitForExit(10s);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 2);
    const QString output = QString::fromUtf8(deze.output());
    EXPECT_TRUE(output.contains(u"unknown option \u2018--bogus\u2019"_s)) << output.toStdString();
    EXPECT_TRUE(output.contains(u"Usage: "_s)) << output.toStdString();
    EXPECT_FALSE(windowTitled(u"Deze"_s).has_value());
}

} // namespace

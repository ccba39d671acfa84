#include "e2e/X11Desktop.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace deze::e2e;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// The program's settings file, written before it starts: auto-hide off, the bar at `location`.
void writeSettings(const QString& location, bool autoHide = false)
{
    ASSERT_TRUE(deze::e2e::writeSettings({ { u"autoHideEnabled"_s, autoHide ? u"<true/>"_s : u"<false/>"_s },
        { u"taskbarLocation"_s, u"<string>"_s + location + u"</string>"_s } }));
}

// The program's windows with this name (shown or not), by id.
QStringList windowsNamed(qint64 pid, const QString& name, bool onlyVisible)
{
    QStringList args { u"search"_s };
    if (onlyVisible)
        args << u"--onlyvisible"_s;
    args << u"--pid"_s << QString::number(pid);
    QStringList named;
    for (const QString& id : tool(u"xdotool"_s, args).split(u'\n', Qt::SkipEmptyParts))
        if (tool(u"xwininfo"_s, { u"-id"_s, id }).contains(u" \""_s + name + u"\""_s))
            named << id;
    return named;
}

std::optional<QRect> frameOf(const QString& id)
{
    const QString info = tool(u"xwininfo"_s, { u"-id"_s, id });
    static const QRegularExpression x(uR"(Absolute upper-left X:\s+(-?\d+))"_s),
        y(uR"(Absolute upper-left Y:\s+(-?\d+))"_s), w(uR"(Width:\s+(\d+))"_s), h(uR"(Height:\s+(\d+))"_s);
    const auto mx = x.match(info), my = y.match(info), mw = w.match(info), mh = h.match(info);
    if (!mx.hasMatch() || !my.hasMatch() || !mw.hasMatch() || !mh.hasMatch())
        return std::nullopt;
    return QRect(
        mx.captured(1).toInt(), my.captured(1).toInt(), mw.captured(1).toInt(), mh.captured(1).toInt());
}

// Numbers of a CARDINAL property ("NAME(CARDINAL) = 0, 0, 1280, 761"), of the root without `id`.
QList<int> cardinals(const QString& property, const QString& id = {})
{
    QStringList args = id.isEmpty() ? QStringList { u"-root"_s } : QStringList { u"-id"_s, id };
    args << property;
    const QString text = tool(u"xprop"_s, args);
    QList<int> numbers;
    for (const QString& part : text.section(u'=', 1).split(u',', Qt::SkipEmptyParts))
        numbers << part.trimmed().toInt();
    return numbers;
}

struct Location {
    const char* name;
    QPoint startButton; // on the 1280 x 800 test screen
    QRect menu; // where the menu stands beside it
    bool exact = true; // else its size only
};

class StartMenuOnX11 : public ::testing::TestWithParam<Location> { };

// The start button opens the Start Menu beside it for the bar's location, a press elsewhere closes
// it again.
TEST_P(StartMenuOnX11, TheStartButtonOpensItBesideItAndAPressElsewhereClosesIt)
{
    const Location& where = GetParam();
    writeSettings(QString::fromLatin1(where.name));
    DezeProcess deze;
    const qint64 pid = deze.pid();
    ASSERT_TRUE(waitUntil([&] { return !windowsNamed(pid, u"Deze"_s, true).isEmpty(); }, 30s))
        << deze.output().toStdString();
    waitUntil([] { return false; }, 1500ms); // the first layout settles
    clickAt(where.startButton, 1);
    ASSERT_TRUE(waitUntil([&] { return !windowsNamed(pid, u"Start Menu"_s, true).isEmpty(); }, 5s))
        << "the start button opened the Start Menu";
    const QString menu = windowsNamed(pid, u"Start Menu"_s, true).first();
    // The opening animation ends on the menu's frame.
    const auto placed = [&] {
        const QRect f = frameOf(menu).value_or(QRect());
        return where.exact ? f == where.menu : f.size() == where.menu.size();
    };
    EXPECT_TRUE(waitUntil(placed, 3s))
        << where.name << " " << frameOf(menu).value_or(QRect()).x() << ","
        << frameOf(menu).value_or(QRect()).y() << " " << frameOf(menu).value_or(QRect()).width() << "x"
        << frameOf(menu).value_or(QRect()).height();
    screenshot(u"startmenu-"_s + QString::fromLatin1(where.name));

    // The start button again puts the menu away; the bar, which does not auto-hide, stays.
    const QString bar = windowsNamed(pid, u"Deze"_s, true).first();
    clickAt(where.startButton, 1);
    EXPECT_TRUE(waitUntil([&] { return windowsNamed(pid, u"Start Menu"_s, true).isEmpty(); }, 5s))
        << "a second click closed it";
    waitUntil([] { return false; }, 500ms);
    EXPECT_TRUE(tool(u"xwininfo"_s, { u"-id"_s, bar }).contains(u"IsViewable"_s)) << "the bar stayed";

    clickAt(where.startButton, 1);
    ASSERT_TRUE(waitUntil([&] { return !windowsNamed(pid, u"Start Menu"_s, true).isEmpty(); }, 5s));
    waitUntil([] { return false; }, 500ms);
    // Across the screen from the menu.
    clickAt(QPoint(where.startButton.x() < 640 ? 900 : 300, 400), 1);
    EXPECT_TRUE(waitUntil([&] { return windowsNamed(pid, u"Start Menu"_s, true).isEmpty(); }, 5s))
        << "a press elsewhere closed it";
    const auto status = deze.terminate(10s);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0);
}

// Bottom: 33 above the screen's bottom; top: below the top bar and its buffer; on top: below the
// bar at the screen's top; at the right end for the "R" locations.
INSTANTIATE_TEST_SUITE_P(Locations, StartMenuOnX11,
    ::testing::Values(Location { "bottomL", { 20, 783 }, { 0, 800 - 33 - 522, 390, 522 } },
        Location { "bottomR", { 1260, 783 }, { 890, 800 - 33 - 522, 390, 522 } },
        Location { "topL", { 20, 45 }, { 0, 800 - (800 - 64 - 524 + 3) - 524, 390, 524 } },
        Location { "topR", { 1260, 45 }, { 890, 800 - (800 - 64 - 524 + 3) - 524, 390, 524 } },
        Location { "topOnTop", { 20, 17 }, { 0, 34, 390, 524 } },
        Location { "topOnTopR", { 1260, 17 }, { 890, 34, 390, 524 } },
        // The window manager moves these two off the bar's reserved edge or beside its button.
        Location { "leftAlt", { 17, 17 }, { 0, 61, 390, 524 }, false },
        Location { "rightSide", { 1263, 781 }, { 856, 0, 390, 520 }, false }),
    [](const ::testing::TestParamInfo<Location>& param) { return std::string(param.param.name); });

// A side bar is drawn turned, through a graphics scene: its start button still opens the Start
// Menu, and a right click on a tab opens the tab's menu as a window of its own beside the bar.
TEST(StartMenuOnX11, ASideBarsStartButtonAndTabMenusTakeClicks)
{
    writeSettings(u"leftSide"_s);
    DezeProcess deze;
    const qint64 pid = deze.pid();
    ASSERT_TRUE(waitUntil([&] { return !windowsNamed(pid, u"Deze"_s, true).isEmpty(); }, 30s))
        << deze.output().toStdString();
    waitUntil([] { return false; }, 1500ms);
    const auto visibleWindows = [pid] {
        return tool(u"xdotool"_s, { u"search"_s, u"--onlyvisible"_s, u"--pid"_s, QString::number(pid) })
            .split(u'\n', Qt::SkipEmptyParts)
            .size();
    };
    const auto before = visibleWindows();

    clickAt(QPoint(17, 19), 3);
    EXPECT_TRUE(waitUntil([&] { return visibleWindows() > before; }, 5s)) << "the start button's menu";
    screenshot(u"sidebar-start-menu"_s);
    tool(u"xdotool"_s, { u"key"_s, u"Escape"_s });
    ASSERT_TRUE(waitUntil([&] { return visibleWindows() == before; }, 5s));

    // Below the start button, the Quickly Launch row and the workspaces tab: the first window's tab.
    clickAt(QPoint(16, 300), 3);
    EXPECT_TRUE(waitUntil([&] { return visibleWindows() > before; }, 5s)) << "a tab's menu";
    screenshot(u"sidebar-tab-menu"_s);
    tool(u"xdotool"_s, { u"key"_s, u"Escape"_s });
    ASSERT_TRUE(waitUntil([&] { return visibleWindows() == before; }, 5s));

    clickAt(QPoint(17, 19), 1);
    ASSERT_TRUE(waitUntil([&] { return !windowsNamed(pid, u"Start Menu"_s, true).isEmpty(); }, 5s))
        << "the start button opened the Start Menu";
    // Beside the bar, from the screen's top.
    const QString menu = windowsNamed(pid, u"Start Menu"_s, true).first();
    EXPECT_TRUE(waitUntil([&] { return frameOf(menu) == QRect(34, 0, 390, 524); }, 3s))
        << frameOf(menu).value_or(QRect()).x() << "," << frameOf(menu).value_or(QRect()).y() << " "
        << frameOf(menu).value_or(QRect()).width() << "x" << frameOf(menu).value_or(QRect()).height();
    screenshot(u"startmenu-leftSide"_s);
    const auto status = deze.terminate(10s);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0);
}

// An auto-hiding "bottomL" bar (not a first start: no hold): once hidden, the pointer in the screen's
// bottom-left corner brings it back and opens the Start Menu as well; on the bottom line elsewhere only the
// bar comes back.
TEST(StartMenuOnX11, TheBottomLeftCornerOfAHiddenBarOpensIt)
{
    writeSettings(u"bottomL"_s, true);
    tool(u"xdotool"_s, { u"mousemove"_s, u"640"_s, u"300"_s });
    DezeProcess deze;
    const qint64 pid = deze.pid();
    ASSERT_TRUE(waitUntil([&] { return !windowsNamed(pid, u"Deze"_s, true).isEmpty(); }, 30s))
        << deze.output().toStdString();
    // The bar lies along the whole bottom edge of the 1280 x 800 screen and is more than the edge
    // strip's one line; other windows of the program carry its name while they have no title.
    QString bar;
    ASSERT_TRUE(waitUntil(
        [&] {
            for (const QString& id : windowsNamed(pid, u"Deze"_s, false))
                if (const auto f = frameOf(id);
                    f && f->width() == 1280 && f->height() > 1 && f->bottom() == 799) {
                    bar = id;
                    return true;
                }
            return false;
        },
        20s))
        << deze.output().toStdString();
    const auto shown = [&bar] { return tool(u"xwininfo"_s, { u"-id"_s, bar }).contains(u"IsViewable"_s); };
    // Each look at the bar runs xwininfo, which a loaded machine can hold for seconds.
    ASSERT_TRUE(waitUntil([&] { return !shown(); }, 20s)) << "the bar hid";

    tool(u"xdotool"_s, { u"mousemove"_s, u"640"_s, u"799"_s });
    ASSERT_TRUE(waitUntil(shown, 15s)) << "the bottom line" << deze.output().toStdString();
    waitUntil([] { return false; }, 500ms);
    EXPECT_TRUE(windowsNamed(pid, u"Start Menu"_s, true).isEmpty()) << "only the corner opens the menu";
    tool(u"xdotool"_s, { u"mousemove"_s, u"640"_s, u"300"_s });
    ASSERT_TRUE(waitUntil([&] { return !shown(); }, 20s)) << "hid again";

    tool(u"xdotool"_s, { u"mousemove"_s, u"1"_s, u"799"_s });
    EXPECT_TRUE(waitUntil([&] { return !windowsNamed(pid, u"Start Menu"_s, true).isEmpty(); }, 15s))
        << "the left corner opened the Start Menu";
    EXPECT_TRUE(waitUntil(shown, 15s)) << "and the bar";
    screenshot(u"startmenu-from-corner"_s);
    const auto status = deze.terminate(10s);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0);
}

// "Deze Settings" from the start button's menu opens one settings window however often it is
// chosen; closing the window tears it down.
TEST(SettingsWindowOnX11, DezeSettingsOpensOneWindowAndClosingTearsItDown)
{
    writeSettings(u"bottomL"_s);
    DezeProcess deze;
    const qint64 pid = deze.pid();
    ASSERT_TRUE(waitUntil([&] { return !windowsNamed(pid, u"Deze"_s, true).isEmpty(); }, 30s))
        << deze.output().toStdString();
    waitUntil([] { return false; }, 1500ms);
    for (int time = 0; time < 2; ++time) {
        const qsizetype before
            = tool(u"xdotool"_s, { u"search"_s, u"--onlyvisible"_s, u"--pid"_s, QString::number(pid) })
                  .split(u'\n', Qt::SkipEmptyParts)
                  .size();
        clickAt({ 20, 783 }, 3);
        ASSERT_TRUE(waitUntil(
            [&] {
                return tool(u"xdotool"_s,
                           { u"search"_s, u"--onlyvisible"_s, u"--pid"_s, QString::number(pid) })
                           .split(u'\n', Qt::SkipEmptyParts)
                           .size()
                    > before;
            },
            5s))
            << "the start button's menu";
        waitUntil([] { return false; }, 300ms);
        tool(u"xdotool"_s, { u"key"_s, u"Down"_s, u"Return"_s });
        ASSERT_TRUE(waitUntil([&] { return !windowsNamed(pid, u"Deze Settings"_s, true).isEmpty(); }, 5s))
            << "Deze Settings opened the settings window";
        waitUntil([] { return false; }, 300ms);
        EXPECT_EQ(windowsNamed(pid, u"Deze Settings"_s, false).size(), 1) << "one window, time " << time;
    }
    const QString window = windowsNamed(pid, u"Deze Settings"_s, true).first();
    const auto frame = frameOf(window);
    ASSERT_TRUE(frame);
    EXPECT_GE(frame->width(), 1080);
    EXPECT_GE(frame->height(), 720);
    // The bar reserves the screen's bottom: the window with its title and borders stays above it.
    const QList<int> workArea = cardinals(u"_NET_WORKAREA"_s);
    ASSERT_GE(workArea.size(), 4);
    const QRect area(workArea[0], workArea[1], workArea[2], workArea[3]);
    EXPECT_LT(area.height(), 800) << "the bar reserves its strip";
    EXPECT_TRUE(waitUntil(
        [&] {
            const QList<int> extents = cardinals(u"_NET_FRAME_EXTENTS"_s, window); // left, right, top, bottom
            const auto now = frameOf(window);
            return extents.size() == 4 && now
                && area.contains(now->adjusted(-extents[0], -extents[2], extents[1], extents[3]));
        },
        3s))
        << "inside the work area " << area.height() << ": " << frameOf(window).value_or(QRect()).y() << " "
        << frameOf(window).value_or(QRect()).height();
    screenshot(u"settings-window"_s);
    tool(u"wmctrl"_s, { u"-c"_s, u"Deze Settings"_s });
    EXPECT_TRUE(waitUntil([&] { return windowsNamed(pid, u"Deze Settings"_s, false).isEmpty(); }, 5s))
        << "the closed window is torn down, not kept hidden";
    const auto status = deze.terminate(10s);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0);
}

} // namespace

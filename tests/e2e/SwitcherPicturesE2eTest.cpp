#include "e2e/X11Desktop.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>

using namespace deze::e2e;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// Without the Composite extension only windows nothing covers are pictured rightly.
#ifdef DEZE_WITHOUT_COMPOSITE
constexpr bool composite = false;
#else
constexpr bool composite = true;
#endif

struct Xterm {
    QString title;
    QString background;
    QString geometry;
};

// Four on their own, one half under the fifth, one minimized.
const QList<Xterm> xterms {
    { u"red"_s, u"#c02020"_s, u"50x12+40+60"_s },
    { u"green"_s, u"#20a040"_s, u"50x12+700+60"_s },
    { u"blue"_s, u"#2040c0"_s, u"50x12+40+420"_s },
    { u"covered"_s, u"#c0a020"_s, u"50x12+700+420"_s },
    { u"cover"_s, u"#808080"_s, u"40x10+760+470"_s },
    { u"minimized"_s, u"#a020a0"_s, u"50x12+380+250"_s },
};
const QString desktopColour = u"#336699"_s;

void writeSettings(const QString& mode, int size)
{
    ASSERT_TRUE(deze::e2e::writeSettings({ { u"autoHideEnabled"_s, u"<false/>"_s },
        { u"piVoPreviewMode"_s, u"<string>"_s + mode + u"</string>"_s },
        { u"piVoThumbnailSize"_s, u"<real>%1</real>"_s.arg(size) } }));
}

void xdotool(const QStringList& arguments)
{
    tool(u"xdotool"_s, arguments);
}

bool switcherShown()
{
    int status = 1;
    tool(u"xdotool"_s, { u"search"_s, u"--onlyvisible"_s, u"--name"_s, u"^Pivo Switcher$"_s }, &status);
    return status == 0;
}

// How far apart two colours are, the largest channel difference.
int distance(const QColor& a, const QColor& b)
{
    return std::max(
        { std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue()) });
}

// The mean colour of each picture the program reports, by title.
QMap<QString, QColor> pictures(const QString& log)
{
    QMap<QString, QColor> found;
    static const QRegularExpression line(u"picture of (.+) QSize\\(\\d+, \\d+\\) mean (#[0-9a-f]{6})"_s);
    for (auto it = line.globalMatch(log); it.hasNext();) {
        const auto match = it.next();
        found.insert(match.captured(1), QColor(match.captured(2)));
    }
    return found;
}

// The newest screen place of each thing `line` names (its first capture; then x and y).
QMap<QString, QPoint> placesIn(const QString& log, const QRegularExpression& line)
{
    QMap<QString, QPoint> found;
    for (auto it = line.globalMatch(log); it.hasNext();) {
        const auto match = it.next();
        found.insert(match.captured(1), QPoint(match.captured(2).toInt(), match.captured(3).toInt()));
    }
    return found;
}

// Of each element the switcher reports.
QMap<QString, QPoint> elements(const QString& log)
{
    static const QRegularExpression line(u"element (\\S+) at (-?\\d+) (-?\\d+)"_s);
    return placesIn(log, line);
}

// Of the entries of the menus the switcher opened, by title.
QMap<QString, QPoint> menuEntries(const QString& log)
{
    static const QRegularExpression line(u"element menu:(.+) at (-?\\d+) (-?\\d+)"_s);
    return placesIn(log, line);
}

#ifndef DEZE_WITHOUT_COMPOSITE
// The smallest distance between the centres of two tiles side by side.
int tileStep(const QMap<QString, QPoint>& places)
{
    int step = 0;
    for (auto a = places.constBegin(); a != places.constEnd(); ++a) {
        for (auto b = places.constBegin(); b != places.constEnd(); ++b) {
            if (!a.key().startsWith(u"pivo-"_s) || !b.key().startsWith(u"pivo-"_s))
                continue;
            const int dx = b.value().x() - a.value().x();
            if (a.value().y() == b.value().y() && dx > 0 && (step == 0 || dx < step))
                step = dx;
        }
    }
    return step;
}
#endif

QString rootProperty(const QString& name)
{
    return tool(u"xprop"_s, { u"-root"_s, name }).trimmed();
}

class SwitcherPictures : public ::testing::Test {
protected:
    void start(const QString& mode, int thumbnailSize = 96)
    {
        writeSettings(mode, thumbnailSize);
        int status = 0;
        tool(QStringLiteral(DEZE_ROOT_PIXMAP), { desktopColour.mid(1) }, &status);
        ASSERT_EQ(status, 0);
        for (const Xterm& x : xterms) {
            auto process = std::make_unique<QProcess>();
            process->start(u"xterm"_s,
                { u"-T"_s, x.title, u"-n"_s, x.title, u"-bg"_s, x.background, u"-fg"_s, x.background,
                    u"-geometry"_s, x.geometry });
            clients.push_back(std::move(process));
            ASSERT_TRUE(waitUntil([&] { return windowTitled(x.title).has_value(); }, 10s))
                << x.title.toStdString();
        }
        xdotool({ u"search"_s, u"--name"_s, u"^minimized$"_s, u"windowminimize"_s, u"--sync"_s });
        ASSERT_TRUE(waitUntil([] { return windowHidden(u"minimized"_s); }, 5s));
        deze = std::make_unique<DezeProcess>(
            QStringList {}, QStringList { u"QT_LOGGING_RULES=deze.switcher.debug=true"_s });
        ASSERT_TRUE(deze->waitForOutput("running on", 30s)) << deze->output().toStdString();
        pause(2500ms);
    }
    void showHeld()
    {
        xdotool({ u"keydown"_s, u"ctrl"_s });
        xdotool({ u"key"_s, u"Tab"_s });
        ASSERT_TRUE(waitUntil([] { return switcherShown(); }, 5s)) << deze->readOutput().toStdString();
    }
    void TearDown() override
    {
        xdotool({ u"keyup"_s, u"ctrl"_s });
        deze.reset();
        for (auto& process : clients) {
            process->terminate();
            process->waitForFinished(3000);
        }
    }
    QString log()
    {
        deze->readOutput();
        return QString::fromUtf8(deze->output());
    }
    // Opens the controls' menu and chooses along `path` (a submenu's title, then its entry).
    void choose(const QStringList& path)
    {
        const qsizetype mark = log().size();
        movePointerTo(elements(log()).value(u"controls:menu"_s));
        xdotool({ u"click"_s, u"1"_s });
        for (const QString& title : path) {
            ASSERT_TRUE(waitUntil([&] { return menuEntries(log().mid(mark)).contains(title); }, 5s))
                << title.toStdString() << log().mid(mark).toStdString();
            movePointerTo(menuEntries(log().mid(mark)).value(title));
            pause(200ms);
            xdotool({ u"click"_s, u"1"_s });
        }
    }

    std::vector<std::unique_ptr<QProcess>> clients;
    std::unique_ptr<DezeProcess> deze;
};

TEST_F(SwitcherPictures, EveryTileOnScreenShowsItsWindowAndTheDesktopItsBackground)
{
    start(u"Tiles"_s);
    showHeld();
    const QStringList shown { u"red"_s, u"green"_s, u"blue"_s, u"cover"_s, u"covered"_s, u"the desktop"_s };
    EXPECT_TRUE(waitUntil(
        [&] {
            const auto found = pictures(log());
            return std::ranges::all_of(shown, [&](const QString& t) { return found.contains(t); });
        },
        15s))
        << log().toStdString();
    pause(1500ms); // time for a retry, were there one
    screenshot(composite ? u"switcher-tiles"_s : u"switcher-tiles-without-composite"_s);
    const auto found = pictures(log());
    for (const Xterm& x : xterms) {
        if (x.title == u"minimized"_s || (!composite && x.title == u"covered"_s))
            continue;
        ASSERT_TRUE(found.contains(x.title)) << x.title.toStdString();
        EXPECT_LE(distance(found.value(x.title), QColor(x.background)), 24)
            << x.title.toStdString() << " pictured " << found.value(x.title).name().toStdString();
    }
    EXPECT_LE(distance(found.value(u"the desktop"_s), QColor(desktopColour)), 8)
        << found.value(u"the desktop"_s).name().toStdString();
    // A minimized window has no picture, and it is not asked for again.
    EXPECT_FALSE(found.contains(u"minimized"_s));
    EXPECT_EQ(log().count(u"no picture of minimized"_s), 1) << log().toStdString();

    // A double click on the Show Desktop tile shows the desktop and closes the switcher.
    const auto places = elements(log());
    ASSERT_TRUE(places.contains(u"pivo-recent-window:pivo-special:show-desktop"_s)) << log().toStdString();
    // Control still held: the first click selects, the second opens.
    const QPoint desktop = places.value(u"pivo-recent-window:pivo-special:show-desktop"_s);
    movePointerTo(desktop);
    xdotool({ u"click"_s, u"--repeat"_s, u"2"_s, u"--delay"_s, u"80"_s, u"1"_s });
    EXPECT_TRUE(waitUntil([] { return rootProperty(u"_NET_SHOWING_DESKTOP"_s).endsWith(u"= 1"_s); }, 5s))
        << rootProperty(u"_NET_SHOWING_DESKTOP"_s).toStdString();
}

#ifndef DEZE_WITHOUT_COMPOSITE
TEST_F(SwitcherPictures, TheControlsStripSwitchesSizeAndModeAtOnceAndFocusWindowRaisesTheSelection)
{
    start(u"Tiles"_s, 128);
    showHeld();
    ASSERT_TRUE(waitUntil([&] { return tileStep(elements(log())) > 0; }, 5s)) << log().toStdString();
    const int wide = tileStep(elements(log()));
    // The strip's checkbox locks it open, so Control can go.
    ASSERT_TRUE(elements(log()).contains(u"controls:lock"_s)) << log().toStdString();
    movePointerTo(elements(log()).value(u"controls:lock"_s));
    xdotool({ u"click"_s, u"1"_s });
    pause(300ms);
    xdotool({ u"keyup"_s, u"ctrl"_s });
    pause(500ms);
    ASSERT_TRUE(switcherShown()) << "locked open";
    // A click beside the card, on the blue window, reaches nothing (no compositor here: the
    // window is only the card over a shield).
    const QString active = activeWindowName();
    movePointerTo(QPoint(100, 500));
    xdotool({ u"click"_s, u"1"_s });
    pause(500ms);
    EXPECT_EQ(activeWindowName(), active);
    EXPECT_TRUE(switcherShown());

    choose({ u"Size"_s, u"96 px"_s });
    EXPECT_TRUE(waitUntil(
        [&] {
            const int step = tileStep(elements(log()));
            return step > 0 && step < wide;
        },
        5s))
        << "tiles of 128 were " << wide << " apart, now " << tileStep(elements(log()));
    pause(800ms);
    screenshot(u"switcher-tiles-96"_s);

    const qsizetype mark = log().size();
    choose({ u"Focus Window"_s });
    ASSERT_TRUE(waitUntil([&] { return elements(log().mid(mark)).contains(u"pivo-lock"_s); }, 5s))
        << "the list layout of Focus Window" << log().mid(mark).toStdString();
    // Stepping raises each selected window under the switcher.
    const QString before = activeWindowName();
    QStringList titles;
    for (const Xterm& x : xterms)
        titles.append(x.title);
    bool raised = false;
    for (int step = 0; step < 8 && !raised; ++step) {
        xdotool({ u"key"_s, u"ctrl+Tab"_s });
        raised = waitUntil([&] { return activeWindowName() != before && titles.contains(activeWindowName()); }, 600ms);
    }
    EXPECT_TRUE(raised) << before.toStdString() << " stayed active";
    pause(500ms);
    EXPECT_TRUE(switcherShown()) << "the switcher stays in front";
    screenshot(u"switcher-focus-window"_s);
}

// A client may size its window far beyond any screen: its tile shows the window's corner, and the
// program asks the X server for no reply of gigabytes (which took the server down).
TEST_F(SwitcherPictures, AWindowLargerThanAnyScreenIsPicturedByItsCorner)
{
    start(u"Tiles"_s);
    xdotool({ u"search"_s, u"--name"_s, u"^green$"_s, u"windowsize"_s, u"--sync"_s, u"30000"_s, u"30000"_s });
    showHeld();
    EXPECT_TRUE(waitUntil([&] { return pictures(log()).contains(u"green"_s); }, 15s)) << log().toStdString();
    EXPECT_LE(distance(pictures(log()).value(u"green"_s), QColor(u"#20a040"_s)), 24);
    EXPECT_TRUE(deze->isRunning());
    EXPECT_FALSE(rootProperty(u"_NET_SHOWING_DESKTOP"_s).isEmpty()) << "the X server answers";
}

TEST_F(SwitcherPictures, ThumbnailsPreviewTheRestingSelectionAndTheStripAndRowsAct)
{
    start(u"Thumbnails"_s);
    showHeld();
    xdotool({ u"key"_s, u"Return"_s }); // the lock row: locked open
    pause(300ms);
    xdotool({ u"keyup"_s, u"ctrl"_s });
    pause(500ms);
    ASSERT_TRUE(switcherShown()) << "locked open";
    // Up to the window row before the last (the last is the minimized one); at rest its picture
    // comes into the footer.
    xdotool({ u"key"_s, u"Up"_s });
    pause(300ms);
    xdotool({ u"key"_s, u"Up"_s });
    EXPECT_TRUE(waitUntil([&] { return !pictures(log()).isEmpty(); }, 5s)) << log().toStdString();
    pause(500ms);
    screenshot(u"switcher-thumbnails"_s);

    // Shown again, from the top: a double click on a workspace row switches the desktop.
    xdotool({ u"key"_s, u"Escape"_s });
    ASSERT_TRUE(waitUntil([] { return !switcherShown(); }, 5s));
    showHeld();
    xdotool({ u"keyup"_s, u"ctrl"_s });
    pause(800ms);
    auto places = elements(log());
    // The rows top to bottom: the third is the third desktop.
    QList<std::pair<int, QString>> rows;
    for (auto it = places.constBegin(); it != places.constEnd(); ++it) {
        if (it.key().startsWith(u"pivo-workspace:"_s))
            rows.append({ it.value().y(), it.key() });
    }
    std::ranges::sort(rows);
    ASSERT_EQ(rows.size(), 4) << log().toStdString();
    const QString target = rows[2].second;
    movePointerTo(places.value(target));
    xdotool({ u"click"_s, u"--repeat"_s, u"2"_s, u"--delay"_s, u"80"_s, u"1"_s });
    EXPECT_TRUE(waitUntil([] { return rootProperty(u"_NET_CURRENT_DESKTOP"_s).endsWith(u"= 2"_s); }, 5s))
        << rootProperty(u"_NET_CURRENT_DESKTOP"_s).toStdString() << " after a click on "
        << target.toStdString();
    EXPECT_FALSE(switcherShown());

    // The lock row unlocks: shown again from Control+Tab, a click on it releases the lock and,
    // Control up, closes the switcher.
    showHeld();
    xdotool({ u"keyup"_s, u"ctrl"_s });
    pause(500ms);
    ASSERT_TRUE(switcherShown()) << "still locked";
    places = elements(log());
    movePointerTo(places.value(u"pivo-lock"_s));
    xdotool({ u"click"_s, u"1"_s });
    EXPECT_TRUE(waitUntil([] { return !switcherShown(); }, 5s));
}
#endif

} // namespace

#include "e2e/X11Desktop.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace deze::e2e;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// The session's user defaults: the bar kept shown, every application's windows in one group.
void writeGroupingDefaults()
{
    ASSERT_TRUE(keepTaskbarShown("<key>groupingMode</key><string>always</string>"));
}

class Deze {
public:
    Deze() : process_({}, { u"QT_LOGGING_RULES=deze.taskbar.debug=true"_s }) { }
    // What painted where, the newest per title: the tabs of the bar.
    QMap<QString, QRect> painted() { return paintedButtons(QString::fromUtf8(process_.readOutput())); }
    // The rows of the window list, the newest per title: at least 220 wide, unlike any tab.
    QMap<QString, QRect> rows()
    {
        static const QRegularExpression line(u"painted (\\d+) (-?\\d+),(-?\\d+),(\\d+),(\\d+) ([^\\n]*)"_s);
        QMap<QString, QRect> found;
        auto it = line.globalMatch(QString::fromUtf8(process_.readOutput()));
        while (it.hasNext()) {
            const auto m = it.next();
            const QRect r(
                m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt(), m.captured(5).toInt());
            if (r.width() >= 220)
                found.insert(m.captured(6), r);
        }
        return found;
    }
    DezeProcess& process() { return process_; }

private:
    DezeProcess process_;
};

const QStringList xterms { u"alpha"_s, u"beta"_s, u"gamma"_s };

// The All Windows tab: the group of every window, the three xterms here.
std::optional<QRect> groupTab(Deze& deze)
{
    // It shows no title, so its line names none.
    const auto all = deze.painted();
    for (const QString& name : { u"All Windows"_s, QString() })
        if (all.contains(name) && all[name].height() <= 40)
            return all[name];
    return std::nullopt;
}

// Clicks the tab and waits for the list's window and its three rows.
bool openList(Deze& deze)
{
    const qint64 pid = deze.process().pid();
    const qsizetype before = shownWindowsOf(pid).size();
    const auto tab = groupTab(deze);
    if (!tab)
        return false;
    clickAt(tab->center(), 1);
    return waitUntil([&] { return shownWindowsOf(pid).size() > before; }, 5s);
}

// The All Windows tab groups the three xterms; its click opens the list of three rows; a row brings its
// window forward and closes the list; a row's menu minimizes its window; Hide All Windows minimizes the
// three.
TEST(GroupPopup, TheGroupTabsListActsOnTheRealWindows)
{
    writeGroupingDefaults();
    Deze deze;
    ASSERT_TRUE(waitUntil([&] { return groupTab(deze).has_value(); }, 30s))
        << deze.process().output().right(3000).toStdString();
    pause(1500ms); // the windows' first changes rebuild the row
    const qint64 pid = deze.process().pid();
    const qsizetype closedCount = shownWindowsOf(pid).size();
    // Read before the list opens, which takes the focus: a row of the active window would minimize it.
    const QString target = activeWindowName() == u"beta"_s ? u"alpha"_s : u"beta"_s;

    ASSERT_TRUE(openList(deze)) << deze.process().readOutput().right(3000).toStdString();
    ASSERT_TRUE(waitUntil(
        [&] {
            const auto p = deze.rows();
            return p.contains(xterms[0]) && p.contains(xterms[1]) && p.contains(xterms[2]);
        },
        5s))
        << deze.process().output().right(3000).toStdString();
    pause(300ms);
    screenshot(u"group-popup"_s);

    // A row brings its window forward and the list closes.
    // The list is placed once it has its size: click the row where it has come to rest.
    QRect resting;
    waitUntil(
        [&] {
            const QRect now = deze.rows().value(target);
            const bool still = !now.isEmpty() && now == resting;
            resting = now;
            pause(200ms);
            return still;
        },
        5s);
    clickAt(resting.center(), 1);
    EXPECT_TRUE(waitUntil([&] { return activeWindowName() == target; }, 5s))
        << activeWindowName().toStdString() << " after a click at " << resting.center().x() << ","
        << resting.center().y() << "\n"
        << deze.process().output().right(4000).toStdString();
    EXPECT_TRUE(waitUntil([&] { return shownWindowsOf(pid).size() == closedCount; }, 5s));

    // A row's menu, from its end: Close Tab, Quit, Minimize Window.
    ASSERT_TRUE(openList(deze));
    pause(500ms);
    const QString rowMenu = clickOpening(pid, deze.rows()[u"gamma"_s].center(), 3);
    ASSERT_FALSE(rowMenu.isEmpty()) << "no menu for the row";
    pause(300ms); // only for the picture
    screenshot(u"group-popup-row-menu"_s);
    keysToWindow(rowMenu, { u"Up"_s, u"Up"_s, u"Up"_s, u"Return"_s });
    EXPECT_TRUE(waitUntil([] { return windowHidden(u"gamma"_s); }, 3s)) << "the row menu's Minimize Window";

    // Hide All Windows minimizes every window of the group and closes the list.
    pause(500ms);
    if (shownWindowsOf(pid).size() == closedCount) {
        ASSERT_TRUE(openList(deze));
    }
    pause(500ms);
    screenshot(u"group-popup-again"_s);
    const auto rows = deze.rows();
    // The footer lies under the last row: "Hide All Windows" at its leading end.
    int bottom = 0;
    int left = 0;
    for (const QString& t : xterms) {
        if (rows.contains(t) && rows[t].bottom() > bottom) {
            bottom = rows[t].bottom();
            left = rows[t].left();
        }
    }
    ASSERT_GT(bottom, 0);
    clickAt(QPoint(left + 40, bottom + 4 + 1 + 4 + 15), 1);
    EXPECT_TRUE(waitUntil(
        [] { return windowHidden(u"alpha"_s) && windowHidden(u"beta"_s) && windowHidden(u"gamma"_s); }, 5s))
        << "Hide All Windows";
    EXPECT_TRUE(waitUntil([&] { return shownWindowsOf(pid).size() == closedCount; }, 5s));
    screenshot(u"group-popup-hidden-all"_s);

    const auto status = deze.process().terminate(10s);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0);
}

// The footer's "Close All" controls at its trailing end, below the rows: the select-all box and the
// red close button.
struct Footer {
    QPoint selectAll;
    QPoint close;
};
std::optional<Footer> footerOf(const QMap<QString, QRect>& rows)
{
    if (rows.isEmpty())
        return std::nullopt;
    int bottom = 0;
    int right = 0;
    for (const QRect& r : rows) {
        bottom = std::max(bottom, r.bottom());
        right = std::max(right, r.right());
    }
    const int y = bottom + 4 + 1 + 4 + 15;
    return Footer { QPoint(right - 4 - 24 - 10, y), QPoint(right - 4 - 12, y) };
}

// The newest "resize handle" line of the log: where the grab area stands on screen.
std::optional<QRect> resizeHandle(const QString& log)
{
    static const QRegularExpression line(u"resize handle (-?\\d+),(-?\\d+),(\\d+),(\\d+)"_s);
    std::optional<QRect> found;
    auto it = line.globalMatch(log);
    while (it.hasNext()) {
        const auto m = it.next();
        found = QRect(
            m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt());
    }
    return found;
}

// The xterms' rows from the top down.
QStringList rowOrder(const QMap<QString, QRect>& rows)
{
    QStringList titles;
    for (const QString& t : xterms)
        if (rows.contains(t))
            titles << t;
    std::sort(titles.begin(), titles.end(),
        [&](const QString& a, const QString& b) { return rows[a].top() < rows[b].top(); });
    return titles;
}

// An xterm's tab is a group of one: its menu's "Resize Tab" arms the handle, and a drag on the handle
// narrows the tab. The list's Sort turns the newest-first rows over (the windows' times told apart by
// a change of title); ticking every row but one and
// the red close ask "Close selected items?", and Continue closes exactly the ticked windows.
TEST(GroupPopup, ATabMenuArmsTheResizeAndTheListSortsAndClosesTheTickedWindows)
{
    writeGroupingDefaults();
    Deze deze;
    ASSERT_TRUE(waitUntil([&] { return groupTab(deze).has_value(); }, 30s))
        << deze.process().output().right(3000).toStdString();
    pause(1500ms);
    const qint64 pid = deze.process().pid();

    // The group menu of alpha's tab: its application, the window's size, then "Resize Tab".
    QString log;
    const auto readLog = [&] {
        log += QString::fromUtf8(deze.process().readOutput());
        return paintedButtons(log);
    };
    const QRect alphaTab = readLog().value(u"alpha"_s);
    ASSERT_FALSE(alphaTab.isEmpty()) << log.right(3000).toStdString();
    const QString groupMenu = clickOpening(pid, alphaTab.center(), 3);
    ASSERT_FALSE(groupMenu.isEmpty()) << "no menu for the tab";
    pause(300ms); // only for the picture
    screenshot(u"group-popup-group-menu"_s);
    keysToWindow(groupMenu, { u"Down"_s, u"Down"_s, u"Down"_s, u"Down"_s, u"Down"_s, u"Return"_s });
    std::optional<QRect> handle;
    ASSERT_TRUE(waitUntil(
        [&] {
            readLog();
            handle = resizeHandle(log);
            return handle.has_value();
        },
        5s))
        << "Resize Tab arms the handle " << log.right(2000).toStdString();
    EXPECT_NEAR(handle->center().x(), alphaTab.right() - 5, 3) << "inside the tab's trailing edge";
    pause(300ms);
    screenshot(u"group-popup-resize-armed"_s);
    const QPoint grab = handle->center();
    tool(u"xdotool"_s,
        { u"mousemove"_s, QString::number(grab.x()), QString::number(grab.y()), u"mousedown"_s, u"1"_s });
    for (int step = 1; step <= 4; ++step) {
        pause(60ms);
        tool(u"xdotool"_s,
            { u"mousemove"_s, QString::number(grab.x() - 10 * step), QString::number(grab.y()) });
    }
    tool(u"xdotool"_s, { u"mouseup"_s, u"1"_s });
    EXPECT_TRUE(waitUntil([&] { return readLog().value(u"alpha"_s).width() < alphaTab.width() - 20; }, 5s))
        << alphaTab.width() << " " << readLog().value(u"alpha"_s).width();

    // Distinct times for the three windows, oldest first: each title changes and comes back.
    for (const QString& name : xterms) {
        const QString id = tool(u"xdotool"_s, { u"search"_s, u"--name"_s, u"^"_s + name + u"$"_s }).trimmed();
        ASSERT_FALSE(id.isEmpty()) << name.toStdString();
        // Each change waits for the tab that shows it, so the program has seen both.
        tool(u"xdotool"_s, { u"set_window"_s, u"--name"_s, name + u" renamed"_s, id });
        ASSERT_TRUE(waitUntil([&] { return readLog().contains(name + u" renamed"_s); }, 10s))
            << name.toStdString();
        log.clear();
        tool(u"xdotool"_s, { u"set_window"_s, u"--name"_s, name, id });
        ASSERT_TRUE(waitUntil([&] { return readLog().contains(name); }, 10s)) << name.toStdString();
        log.clear();
        pause(100ms);
    }
    pause(1500ms); // the last change reaches every list

    ASSERT_TRUE(openList(deze));
    // The xterms' rows where they last painted; a rebuilt list paints its rows anew.
    QMap<QString, QRect> rows;
    const auto latest = [&] {
        const auto now = deze.rows();
        for (const QString& t : xterms)
            if (now.contains(t))
                rows[t] = now[t];
        return rows;
    };
    ASSERT_TRUE(waitUntil([&] { return latest().size() == 3; }, 5s))
        << QStringList(rows.keys()).join(u',').toStdString();
    // The footer is clicked where the rows have come to rest.
    QMap<QString, QRect> settled;
    waitUntil(
        [&] {
            const bool still = latest() == settled;
            settled = rows;
            pause(300ms);
            return still;
        },
        5s);
    const QStringList newestFirst = rowOrder(latest());
    const QStringList oldestFirst { newestFirst[2], newestFirst[1], newestFirst[0] };

    // "Sort" beside "Hide All Windows" in the footer turns the order over.
    const QRect last = rows[newestFirst.back()];
    clickAt(QPoint(last.left() + 180, last.bottom() + 4 + 1 + 4 + 15), 1);
    ASSERT_TRUE(waitUntil([&] { return rowOrder(latest()) == oldestFirst; }, 5s))
        << newestFirst.join(u' ').toStdString() << " sorted " << rowOrder(rows).join(u' ').toStdString();
    pause(500ms);
    latest();
    screenshot(u"group-popup-sorted"_s);

    // Every row ticked, then alpha's untick: its box sits left of the row's close glyph.
    clickAt(footerOf(rows)->selectAll, 1);
    pause(800ms);
    latest();
    screenshot(u"group-popup-all-ticked"_s);
    clickAt(QPoint(rows[u"alpha"_s].right() - 31, rows[u"alpha"_s].center().y()), 1);
    pause(500ms);
    screenshot(u"group-popup-selection"_s);

    const qsizetype listShown = shownWindowsOf(pid).size();
    clickAt(footerOf(latest())->close, 1);
    ASSERT_TRUE(waitUntil([] { return windowTitled(u"Close selected items?"_s).has_value(); }, 5s))
        << shownWindowsOf(pid).size() << " of " << listShown << "\n"
        << [&] {
               deze.process().readOutput();
               return QString::fromUtf8(deze.process().output()).right(8000).toStdString();
           }();
    pause(300ms);
    screenshot(u"group-popup-close-selected"_s);
    tool(u"xdotool"_s, { u"key"_s, u"Return"_s });
    EXPECT_TRUE(waitUntil([] { return !windowTitled(u"beta"_s) && !windowTitled(u"gamma"_s); }, 10s))
        << "Continue closes the ticked windows";
    pause(500ms);
    EXPECT_TRUE(windowTitled(u"alpha"_s).has_value()) << "the unticked window stays";

    const auto status = deze.process().terminate(10s);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0);
}

// A file dragged from another program: over the group tab the list opens at once; held over a row
// for the hover delay (1.0 s) that row's window comes forward; dropped there, it is refused and
// nothing is added.
TEST(GroupPopup, AFileDraggedFromAnotherProgramOpensTheListAndBringsARowsWindowForward)
{
    writeGroupingDefaults();
    Deze deze;
    ASSERT_TRUE(waitUntil([&] { return groupTab(deze).has_value(); }, 30s))
        << deze.process().output().right(3000).toStdString();
    pause(1500ms);
    const auto tab = groupTab(deze);
    ASSERT_TRUE(tab.has_value());
    const qint64 pid = deze.process().pid();
    const qsizetype closedCount = shownWindowsOf(pid).size();

    QProcess source;
    source.setProcessChannelMode(QProcess::MergedChannels);
    source.start(QStringLiteral(DEZE_DRAG_SOURCE), {});
    ASSERT_TRUE(source.waitForReadyRead(10000));
    ASSERT_TRUE(waitUntil([] { return windowTitled(u"Drag Source"_s).has_value(); }, 10s));
    pause(500ms);
    const QPoint start = middleOfWindow(u"Drag Source"_s);
    // Read before the list opens and takes the focus: the active window's row would minimize it.
    const QString target = activeWindowName() == u"beta"_s ? u"alpha"_s : u"beta"_s;
    const auto moveTo = [](QPoint p) {
        tool(u"xdotool"_s, { u"mousemove"_s, QString::number(p.x()), QString::number(p.y()) });
    };
    // Moves there in small steps, as a hand does, so every place on the way hears the drag.
    const auto glideTo = [&](QPoint from, QPoint to) {
        for (int step = 1; step <= 10; ++step) {
            moveTo(from + (to - from) * step / 10);
            pause(40ms);
        }
    };
    moveTo(start);
    pause(200ms);
    tool(u"xdotool"_s, { u"mousedown"_s, u"1"_s });
    pause(300ms);
    glideTo(start, tab->center());
    EXPECT_TRUE(waitUntil([&] { return shownWindowsOf(pid).size() > closedCount; }, 3s))
        << "the list opens as the drag enters the tab";
    QMap<QString, QRect> rows;
    ASSERT_TRUE(waitUntil(
        [&] {
            const auto now = deze.rows();
            for (const QString& t : xterms)
                if (now.contains(t))
                    rows[t] = now[t];
            return rows.size() == 3;
        },
        5s));
    pause(800ms); // the list comes to rest
    rows.insert(deze.rows());
    screenshot(u"group-popup-drag-opened"_s);

    glideTo(tab->center(), rows[target].center());
    pause(400ms);
    EXPECT_NE(activeWindowName(), target) << "not before the delay";
    EXPECT_TRUE(waitUntil([&] { return activeWindowName() == target; }, 3s))
        << "held over its row, the window comes forward: " << activeWindowName().toStdString();
    screenshot(u"group-popup-drag-forward"_s);

    // Dropped on the row: refused, so nothing takes the file (a taken file would be stored with
    // the settings). The source cannot tell: on X11 it reports the action the row proposed.
    tool(u"xdotool"_s, { u"mouseup"_s, u"1"_s });
    ASSERT_TRUE(source.waitForFinished(10000));
    pause(1000ms);
    screenshot(u"group-popup-drag-dropped"_s);
    QFile defaults(qEnvironmentVariable("XDG_CONFIG_HOME") + u"/deze/com.dezesoftware.deze.plist"_s);
    ASSERT_TRUE(defaults.open(QIODevice::ReadOnly));
    EXPECT_FALSE(defaults.readAll().contains("deze-dragged")) << "the drop added nothing";

    // The program ends cleanly with the list still open.
    const auto status = deze.process().terminate(10s);
    ASSERT_TRUE(status.has_value()) << deze.process().output().right(3000).toStdString();
    EXPECT_EQ(*status, 0);
}

} // namespace

#include "e2e/X11Desktop.h"

#include <QDir>
#include <QFile>
#include <QMap>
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
    const QString folder = qEnvironmentVariable("XDG_CONFIG_HOME") + u"/deze"_s;
    QDir().mkpath(folder);
    QFile file(folder + u"/com.dezesoftware.deze.plist"_s);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict><key>autoHideEnabled</key><false/><key>groupingMode</key><string>always</string></dict></plist>
)");
}

void pause(std::chrono::milliseconds d)
{
    waitUntil([] { return false; }, d);
}

QStringList shownWindowsOf(qint64 pid)
{
    return tool(u"xdotool"_s, { u"search"_s, u"--onlyvisible"_s, u"--pid"_s, QString::number(pid) })
        .split(u'\n', Qt::SkipEmptyParts);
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
    const QString target = activeWindowName() == u"beta"_s ? u"alpha"_s : u"beta"_s;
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
        << activeWindowName().toStdString();
    EXPECT_TRUE(waitUntil([&] { return shownWindowsOf(pid).size() == closedCount; }, 5s));

    // A row's menu, from its end: Close Tab, Quit, Minimize Window.
    ASSERT_TRUE(openList(deze));
    pause(500ms);
    const qsizetype listShown = shownWindowsOf(pid).size();
    clickAt(deze.rows()[u"gamma"_s].center(), 3);
    ASSERT_TRUE(waitUntil([&] { return shownWindowsOf(pid).size() > listShown; }, 5s));
    pause(300ms);
    screenshot(u"group-popup-row-menu"_s);
    tool(u"xdotool"_s, { u"key"_s, u"Up"_s, u"Up"_s, u"Up"_s, u"Return"_s });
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

} // namespace

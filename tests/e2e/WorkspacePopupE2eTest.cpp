#include "e2e/X11Desktop.h"

#include <QProcess>
#include <QRegularExpression>
#include <QThread>

#include <algorithm>

#include <gtest/gtest.h>

using namespace deze::e2e;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// The number of the current desktop, as wmctrl lists it ("N  * …").
int currentDesktop()
{
    static const QRegularExpression line(u"^(\\d+)\\s+\\*"_s, QRegularExpression::MultilineOption);
    const auto m = line.match(tool(u"wmctrl"_s, { u"-d"_s }));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

class Deze {
public:
    Deze() : process_({}, { u"QT_LOGGING_RULES=deze.taskbar.debug=true"_s }) { }
    QMap<QString, QRect> painted()
    {
        log_ = QString::fromUtf8(process_.readOutput()); // all it wrote so far
        return paintedButtons(log_);
    }
    QString log() const { return log_; }
    // Where the log stands now: what the program wrote so far read first.
    qsizetype mark()
    {
        painted();
        return log_.size();
    }
    // The workspace rows painted since `from` in the log, top to bottom: where each is and
    // whether it is the current one (checked).
    struct Row {
        QRect frame;
        bool current = false;
        QString title;
    };
    QList<Row> rowsSince(qsizetype from)
    {
        painted();
        QList<Row> rows;
        static const QRegularExpression name(u"^\\[workspaceRow:[^ *]+(\\*?) (.*)\\]$"_s);
        const auto all = paintedButtons(log_.mid(from));
        for (auto it = all.cbegin(); it != all.cend(); ++it)
            if (const auto m = name.match(it.key()); m.hasMatch())
                rows << Row { it.value(), !m.captured(1).isEmpty(), m.captured(2) };
        std::ranges::sort(rows, [](const Row& a, const Row& b) { return a.frame.top() < b.frame.top(); });
        return rows;
    }
    static QList<bool> checks(const QList<Row>& rows)
    {
        QList<bool> out;
        for (const Row& r : rows)
            out << r.current;
        return out;
    }
    DezeProcess& process() { return process_; }

private:
    DezeProcess process_;
    QString log_;
};

// Opens the workspace list from its tab: its rows, top to bottom, where they are on the screen.
// The program notes each row where the X server has it when the row is painted; a busy program
// can paint the list while the window manager still holds its window at its frame's origin, and
// the rows are then noted at their place within the window, not painted again once it is placed.
QList<Deze::Row> openList(Deze& deze, QRect tab)
{
    const qsizetype from = deze.mark();
    const QString list = clickOpening(deze.process().pid(), tab.center(), 1);
    if (list.isEmpty()) {
        ADD_FAILURE() << "the list did not open";
        return {};
    }
    QList<Deze::Row> rows;
    QRect frame;
    const bool placed = waitUntil(
        [&] {
            frame = windowGeometry(list);
            rows = deze.rowsSince(from);
            if (rows.size() != 4) {
                pause(200ms);
                return false;
            }
            const auto within = [&rows](QRect place) {
                return std::ranges::all_of(rows, [&](const Deze::Row& r) { return place.contains(r.frame); });
            };
            if (within(frame))
                return true;
            if (within(QRect(QPoint(0, 0), frame.size()))) {
                for (Deze::Row& r : rows)
                    r.frame.translate(frame.topLeft());
                return true;
            }
            pause(200ms);
            return false;
        },
        15s);
    if (!placed) {
        ADD_FAILURE() << "the list's rows were not painted where its window " << frame.x() << ',' << frame.y()
                      << ' ' << frame.width() << 'x' << frame.height() << " lies";
        return {};
    }
    return rows;
}

TEST(WorkspacePopup, ListsTheFourDesktopsTheCurrentCheckedAndARowSwitches)
{
    tool(u"wmctrl"_s, { u"-s"_s, u"1"_s });
    ASSERT_TRUE(waitUntil([] { return currentDesktop() == 1; }, 15s));
    keepTaskbarShown("<key>displayFullWSMenuByQuicklyLaunch</key><true/>");
    Deze deze;
    ASSERT_TRUE(waitUntil([&] { return deze.painted().contains(u"[workspaceGroup]"_s); }, 30s))
        << deze.log().right(3000).toStdString();
    pause(1000ms);
    const QRect tab = deze.painted()[u"[workspaceGroup]"_s];

    const auto rows = openList(deze, tab);
    ASSERT_EQ(rows.size(), 4) << deze.log().right(3000).toStdString();
    EXPECT_EQ(Deze::checks(rows), (QList<bool> { false, true, false, false }))
        << "in the desktops' order, the current one checked";
    screenshot(u"workspace-popup"_s);

    // A click on a row switches there and closes the list.
    clickAt(rows[2].frame.center(), 1);
    EXPECT_TRUE(waitUntil([] { return currentDesktop() == 2; }, 15s))
        << tool(u"wmctrl"_s, { u"-d"_s }).toStdString();

    // A desktop's row menu is the desktop variant, which ends with Open: it switches there.
    pause(1500ms); // the bar is rebuilt for the new desktop
    const auto again = openList(deze, tab);
    ASSERT_EQ(again.size(), 4) << deze.log().right(3000).toStdString();
    EXPECT_EQ(Deze::checks(again), (QList<bool> { false, false, true, false }))
        << "the check moved with the switch";
    const QString menu = clickOpening(deze.process().pid(), again[3].frame.center(), 3);
    ASSERT_FALSE(menu.isEmpty()) << "no menu for the row";
    pause(600ms); // only for the picture
    screenshot(u"workspace-popup-row-menu"_s);
    keysToWindow(menu, { u"Up"_s, u"Return"_s });
    EXPECT_TRUE(waitUntil([] { return currentDesktop() == 3; }, 15s))
        << tool(u"wmctrl"_s, { u"-d"_s }).toStdString();

    tool(u"wmctrl"_s, { u"-s"_s, u"0"_s });
    EXPECT_TRUE(deze.process().terminate(10s).has_value());
}

// With the CPU display on, two busy loops bring the indicator up to a busy reading.
TEST(CpuIndicator, ABusyLoopRaisesTheReading)
{
    keepTaskbarShown("<key>mediaShowCPU</key><true/><key>expertSmoothCPU</key><false/>");
    Deze deze;
    static const QRegularExpression reading(u"cpu indicator shows (\\d+)%"_s);
    const auto latest = [&] {
        deze.painted();
        int last = -1;
        for (auto it = reading.globalMatch(deze.log()); it.hasNext();)
            last = it.next().captured(1).toInt();
        return last;
    };
    ASSERT_TRUE(waitUntil([&] { return deze.painted().contains(u"[cpu]"_s) && latest() >= 0; }, 30s))
        << deze.log().right(3000).toStdString();
    const int before = latest();

    QList<QProcess*> loops;
    for (int i = 0; i < 2; ++i) {
        auto* loop = new QProcess;
        loop->start(u"sh"_s, { u"-c"_s, u"while :; do :; done"_s });
        loops << loop;
    }
    // A busy process alone takes a whole core: the reading goes to the top band.
    const bool busy = waitUntil([&] { return latest() >= 90; }, 20s);
    screenshot(u"cpu-indicator-busy"_s);
    for (QProcess* loop : loops) {
        loop->kill();
        loop->waitForFinished(3000);
        delete loop;
    }
    EXPECT_TRUE(busy) << "from " << before << " to " << latest() << "\n"
                      << deze.log().right(2000).toStdString();
    EXPECT_TRUE(deze.process().terminate(10s).has_value());
}

} // namespace

#include "e2e/X11Desktop.h"

#include <QMap>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace deze::e2e;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

constexpr int windowCount = 30;

QString titleOf(int n)
{
    return u"w%1"_s.arg(n, 2, 10, QChar(u'0'));
}

// Thirty xterms that run nothing but a sleep, so they stay light.
class ThirtyWindows {
public:
    ThirtyWindows()
    {
        for (int n = 1; n <= windowCount; ++n) {
            auto client = std::make_unique<QProcess>();
            client->start(u"xterm"_s,
                { u"-T"_s, titleOf(n), u"-geometry"_s, u"40x5"_s, u"-e"_s, u"sleep"_s, u"600"_s });
            clients_.push_back(std::move(client));
        }
    }
    ~ThirtyWindows()
    {
        for (auto& client : clients_) {
            client->kill();
            client->waitForFinished(2000);
        }
    }
    bool allMapped() const
    {
        const auto windows = clientWindows();
        int mapped = 0;
        for (int n = 1; n <= windowCount; ++n)
            for (const auto& w : windows)
                if (w.title == titleOf(n)) {
                    ++mapped;
                    break;
                }
        return mapped == windowCount;
    }

private:
    std::vector<std::unique_ptr<QProcess>> clients_;
};

// The program with its buttons' debug log: each button says where it first painted, and the bar
// says which entries it shows and how many fit its own row.
class Deze {
public:
    Deze() : process_({}, { u"QT_LOGGING_RULES=deze.taskbar.debug=true"_s }) { }

    // Title to the screen rectangle of its newest button.
    QMap<QString, QRect> buttons()
    {
        buttons_.insert(paintedButtons(QString::fromUtf8(process_.readOutput())));
        return buttons_;
    }
    // The bar's last list of entries and how many of them its own row holds.
    std::pair<QStringList, int> shown()
    {
        static const QRegularExpression line(
            u"taskbar entries: \\d+ shown, (\\d+) in the bar row: ?([^\\n]*)"_s);
        std::pair<QStringList, int> last;
        auto it = line.globalMatch(QString::fromUtf8(process_.readOutput()));
        while (it.hasNext()) {
            const auto m = it.next();
            last = { m.captured(2).trimmed().split(u", "_s, Qt::SkipEmptyParts), m.captured(1).toInt() };
        }
        return last;
    }
    DezeProcess& process() { return process_; }

private:
    DezeProcess process_;
    QMap<QString, QRect> buttons_;
};

struct OverflowCase {
    const char* name;
    bool autoHideOverflow;
};

class OverflowRowsOnX11 : public testing::TestWithParam<OverflowCase> { };

// Thirty windows do not fit the bar's own row: the rest go to overflow rows under the bar, and
// the last window is reached through them: with rows that auto-hide, by resting the pointer on
// their tucked edge first; with rows that stay shown, at once.
TEST_P(OverflowRowsOnX11, TheLastOfThirtyWindowsIsReachedThroughTheOverflowRows)
{
    const OverflowCase& c = GetParam();
    // The bar itself stays shown: only its overflow rows tuck away or not.
    ASSERT_TRUE(writeSettings({ { u"autoHideOverflow"_s, c.autoHideOverflow ? u"<true/>"_s : u"<false/>"_s },
        { u"autoHideEnabled"_s, u"<false/>"_s } }));
    ThirtyWindows windows;
    ASSERT_TRUE(waitUntil([&] { return windows.allMapped(); }, 60s));
    Deze deze;

    QString last;
    ASSERT_TRUE(waitUntil(
        [&] {
            const auto [titles, fit] = deze.shown();
            int ours = 0;
            for (const QString& t : titles)
                ours += t.startsWith(u'w') ? 1 : 0;
            if (ours < windowCount)
                return false;
            last = titles.back();
            return fit < titles.size() && deze.buttons().contains(last);
        },
        60s))
        << deze.process().readOutput().right(3000).toStdString();
    ASSERT_TRUE(last.startsWith(u'w')) << last.toStdString();
    pause(1500ms); // the windows' first changes settle
    const auto [titles, fit] = deze.shown();
    EXPECT_GE(titles.indexOf(last), fit) << "the last window is not in the bar's own row";
    screenshot(u"overflow-%1-shown"_s.arg(QString::fromLatin1(c.name)));

    if (c.autoHideOverflow) {
        // Tucked away: only a few points of each row show under the bar. The pointer rests on
        // the first overflow row's edge, next to the bar.
        const QRect first = deze.buttons()[titles.at(fit)];
        const QRect bar = deze.buttons()[titles.at(fit - 1)];
        const QRect lastBefore = deze.buttons()[last];
        movePointerTo(QPoint(first.center().x(), bar.bottom() + 5));
        ASSERT_TRUE(waitUntil([&] { return deze.buttons()[last] != lastBefore; }, 5s))
            << "the rows did not open; " << deze.process().readOutput().right(2000).toStdString();
        pause(300ms);
        screenshot(u"overflow-%1-opened"_s.arg(QString::fromLatin1(c.name)));
    }

    const QRect target = deze.buttons()[last];
    ASSERT_FALSE(target.isEmpty());
    // The window manager may have focused the newest window; another one is active before the
    // click.
    tool(u"wmctrl"_s, { u"-a"_s, titleOf(1) });
    ASSERT_TRUE(waitUntil([] { return activeWindowName() == titleOf(1); }, 5s))
        << activeWindowName().toStdString();
    ASSERT_NE(titleOf(1), last);
    // The taskbar redraws its rows for the new active window within a window-scan tick.
    pause(3s);
    // A user's pointer travels to the tab before it clicks.
    movePointerTo(target.center());
    pause(300ms);
    clickAt(target.center(), 1);
    EXPECT_TRUE(waitUntil([&] { return activeWindowName() == last; }, 5s))
        << "active: " << activeWindowName().toStdString() << ", wanted " << last.toStdString() << " at "
        << target.x() << "," << target.y() << " " << target.width() << "x" << target.height() << "\n"
        << deze.process().readOutput().right(4000).toStdString();
    pause(1s); // the pointer left the rows: auto-hiding ones tuck away again
    screenshot(u"overflow-%1-reached"_s.arg(QString::fromLatin1(c.name)));

    const auto status = deze.process().terminate(10s);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0);
}

INSTANTIATE_TEST_SUITE_P(Settings, OverflowRowsOnX11,
    testing::Values(OverflowCase { "autoHiding", true }, OverflowCase { "shown", false }),
    [](const testing::TestParamInfo<OverflowCase>& param) { return std::string(param.param.name); });

// Thirty windows with the overflow rows kept shown, the program started, and every window on
// its tab: the bar's entries as first listed and how many its own row holds.
std::pair<QStringList, int> showThirtyWindowsInRows(Deze& deze, const QString& widget)
{
    std::pair<QStringList, int> shown;
    const bool ready = waitUntil(
        [&] {
            shown = deze.shown();
            int ours = 0;
            for (const QString& t : shown.first)
                ours += t.startsWith(u'w') ? 1 : 0;
            return ours == windowCount && shown.second < shown.first.size()
                && deze.buttons().contains(shown.first.back()) && deze.buttons().contains(widget);
        },
        60s);
    EXPECT_TRUE(ready) << deze.process().readOutput().right(3000).toStdString();
    pause(1500ms); // the windows' first changes settle
    return deze.shown();
}

bool writeShownRowsSettings()
{
    return writeSettings({ { u"autoHideOverflow"_s, u"<false/>"_s }, { u"autoHideEnabled"_s, u"<false/>"_s } });
}

// A fake org.freedesktop.ScreenSaver (python3-dbusmock) on the desktop's own session bus: each
// Inhibit answers a new cookie, from 1001 on, and the mock prints every call it gets.
class MockScreenSaver {
public:
    MockScreenSaver()
    {
        saver_.setProcessChannelMode(QProcess::MergedChannels);
        // The distribution's python, where the python3-dbusmock package lives.
        saver_.start(u"/usr/bin/python3"_s, { u"-m"_s, u"dbusmock"_s, u"--session"_s, service, path, service });
        saver_.waitForStarted(5000);
    }
    ~MockScreenSaver()
    {
        saver_.terminate();
        if (!saver_.waitForFinished(3000)) {
            saver_.kill();
            saver_.waitForFinished(3000);
        }
    }
    // The two methods, added once the mock owns its name.
    bool ready()
    {
        return waitUntil(
                   [&] {
                       return addMethod(u"Inhibit"_s, u"ss"_s, u"u"_s,
                           u"self.cookie = getattr(self, 'cookie', 1000) + 1; ret = self.cookie"_s);
                   },
                   10s)
            && addMethod(u"UnInhibit"_s, u"u"_s, QString(), QString());
    }
    // The calls of the two methods so far, each as the mock printed it: the name and its
    // arguments.
    QStringList calls()
    {
        output_ += QString::fromUtf8(saver_.readAll());
        static const QRegularExpression line(u"^[\\d.]+ ((?:Un)?Inhibit\\b[^\\n]*)$"_s,
            QRegularExpression::MultilineOption);
        QStringList out;
        for (auto it = line.globalMatch(output_); it.hasNext();)
            out << it.next().captured(1).trimmed();
        return out;
    }

private:
    static inline const QString service = u"org.freedesktop.ScreenSaver"_s;
    static inline const QString path = u"/org/freedesktop/ScreenSaver"_s;

    bool addMethod(const QString& name, const QString& in, const QString& out, const QString& code)
    {
        int exit = -1;
        tool(u"dbus-send"_s,
            { u"--session"_s, u"--print-reply"_s, u"--dest="_s + service, path,
                u"org.freedesktop.DBus.Mock.AddMethod"_s, u"string:"_s + service, u"string:"_s + name,
                u"string:"_s + in, u"string:"_s + out, u"string:"_s + code },
            &exit);
        return exit == 0;
    }

    QProcess saver_;
    QString output_;
};

// Row 1's end cap is the Screen Hold control: a click asks the session's screen saver for a hold,
// the next click gives it back with its cookie, and quitting the program gives back the hold it
// holds then.
TEST(ScreenHold, TheFirstRowsEndCapHoldsTheScreenAndQuittingLetsItGo)
{
    MockScreenSaver saver;
    if (!saver.ready())
        GTEST_SKIP() << "python3-dbusmock did not start on the session bus";
    ASSERT_TRUE(writeShownRowsSettings());
    ThirtyWindows windows;
    ASSERT_TRUE(waitUntil([&] { return windows.allMapped(); }, 60s));
    Deze deze;
    const QString cap = u"[rowEndCap]"_s;
    showThirtyWindowsInRows(deze, cap);
    const QRect cell = deze.buttons().value(cap);
    ASSERT_EQ(cell.size(), QSize(18, 28));
    screenshot(u"screen-hold-off"_s);
    ASSERT_TRUE(saver.calls().isEmpty());

    const QString hold = u"Inhibit \"Deze\" \"User-selected display hold until turned off\""_s;
    movePointerTo(cell.center());
    pause(300ms);
    clickAt(cell.center(), 1);
    ASSERT_TRUE(waitUntil([&] { return saver.calls().size() == 1; }, 5s))
        << deze.process().readOutput().right(2000).toStdString();
    EXPECT_EQ(saver.calls(), QStringList { hold });
    pause(500ms);
    screenshot(u"screen-hold-on"_s);

    clickAt(cell.center(), 1);
    ASSERT_TRUE(waitUntil([&] { return saver.calls().size() == 2; }, 5s));
    EXPECT_EQ(saver.calls().at(1), u"UnInhibit 1001"_s);

    clickAt(cell.center(), 1);
    ASSERT_TRUE(waitUntil([&] { return saver.calls().size() == 3; }, 5s));
    EXPECT_EQ(saver.calls().at(2), hold) << "a new hold, cookie 1002";
    const auto status = deze.process().terminate(10s);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0);
    EXPECT_TRUE(waitUntil([&] { return saver.calls().size() == 4; }, 3s)) << saver.calls().join(u'\n').toStdString();
    EXPECT_EQ(saver.calls().value(3), u"UnInhibit 1002"_s) << "quitting gives back the hold it held";
}

// A tab dropped on the blank part of row 1's buffer, between its tabs and its controls, moves
// nothing: the drag just ends, and the bar shows its tabs in the order they had.
TEST(OverflowRowBuffer, ATabDroppedOnTheBlankBufferMovesNothing)
{
    ASSERT_TRUE(writeShownRowsSettings());
    ThirtyWindows windows;
    ASSERT_TRUE(waitUntil([&] { return windows.allMapped(); }, 60s));
    Deze deze;
    const QString buffer = u"[overflowBuffer1]"_s;
    const auto [before, fit] = showThirtyWindowsInRows(deze, buffer);
    const QRect area = deze.buttons().value(buffer);
    ASSERT_FALSE(area.isEmpty());
    // The blank part: the first row's controls stand at the buffer's far end.
    const QPoint blank(area.left() + 10, area.center().y());
    // Not the tab next to the buffer: a drop taken by the tabs' strip would move this one.
    const QString dragged = before.at(fit + 2);
    const QRect tab = deze.buttons().value(dragged);
    ASSERT_FALSE(tab.isEmpty());
    screenshot(u"overflow-buffer-before-drop"_s);

    dragFromTo(tab.center(), blank);
    const QString log = [&] {
        QString text;
        waitUntil(
            [&] {
                text = QString::fromUtf8(deze.process().readOutput());
                return text.contains(u"cancelled on the buffer of overflow row 1"_s);
            },
            5s);
        return text;
    }();
    EXPECT_TRUE(log.contains(u"task drag began"_s)) << log.right(3000).toStdString();
    EXPECT_TRUE(log.contains(u"cancelled on the buffer of overflow row 1"_s)) << log.right(3000).toStdString();
    pause(3s); // the refresh starts again once the drag is over and lists the entries anew
    screenshot(u"overflow-buffer-after-drop"_s);
    EXPECT_EQ(deze.shown().first, before) << "the order of the tabs is as before";
    const auto status = deze.process().terminate(10s);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0);
}

} // namespace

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

void pause(std::chrono::milliseconds d)
{
    waitUntil([] { return false; }, d);
}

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

} // namespace

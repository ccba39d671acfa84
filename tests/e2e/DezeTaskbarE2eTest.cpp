#include "e2e/X11Desktop.h"

#include <QMap>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace deze::e2e;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// The program itself, with its buttons' debug log: each button says where it first painted.
class Deze {
public:
    Deze() : process_({}, { u"QT_LOGGING_RULES=deze.taskbar.debug=true"_s }) { }

    // Title to the screen rectangle of its newest button.
    QMap<QString, QRect> buttons()
    {
        return paintedButtons(QString::fromUtf8(process_.readOutput()));
    }
    // The titles of the bar's last list of entries.
    QStringList shownTitles()
    {
        static const QRegularExpression line(
            u"taskbar entries: \\d+ shown, \\d+ in the bar row: ?([^\\n]*)"_s);
        QStringList titles;
        auto it = line.globalMatch(QString::fromUtf8(process_.readOutput()));
        while (it.hasNext())
            titles = it.next().captured(1).trimmed().split(u", "_s, Qt::SkipEmptyParts);
        return titles;
    }
    std::optional<qint64> firstPaintOf(const QString& title)
    {
        static const QRegularExpression line(u"painted (\\d+) \\S+ ([^\\n]*)"_s);
        auto it = line.globalMatch(QString::fromUtf8(process_.readOutput()));
        while (it.hasNext()) {
            const auto m = it.next();
            if (m.captured(2) == title)
                return m.captured(1).toLongLong();
        }
        return std::nullopt;
    }
    DezeProcess& process() { return process_; }

private:
    DezeProcess process_;
};

// Right-clicks a button and waits for its menu to show; a loaded machine can take its time. The
// menu's window, or nothing.
QString openMenuAt(Deze& deze, const QString& title)
{
    return clickOpening(deze.process().pid(), deze.buttons()[title].center(), 3);
}

// The whole program on a desktop with three xterms: a button per window, titled by it; a click
// activates its window, its menu minimizes and closes it; a new window gets a button within one
// window-scan tick and loses it once closed.
TEST(DezeTaskbar, EveryWindowIsATaskButtonThatDrivesIt)
{
    keepTaskbarShown();
    Deze deze;
    const QStringList three { u"alpha"_s, u"beta"_s, u"gamma"_s };
    ASSERT_TRUE(waitUntil(
        [&] {
            const auto b = deze.buttons();
            return b.contains(three[0]) && b.contains(three[1]) && b.contains(three[2]);
        },
        30s))
        << deze.process().output().toStdString();
    pause(1500ms); // the windows' first changes rebuild the row
    screenshot(u"deze-three-xterms"_s);

    const QString target = activeWindowName() == u"beta"_s ? u"alpha"_s : u"beta"_s;
    clickAt(deze.buttons()[target].center(), 1);
    EXPECT_TRUE(waitUntil([&] { return activeWindowName() == target; }, 5s))
        << activeWindowName().toStdString();
    screenshot(u"deze-clicked-active"_s);

    // The context menu from its end: Close Tab, Quit, Minimize Window.
    const QString gammaMenu = openMenuAt(deze, u"gamma"_s);
    ASSERT_FALSE(gammaMenu.isEmpty());
    screenshot(u"deze-context-menu"_s);
    keysToWindow(gammaMenu, { u"Up"_s, u"Up"_s, u"Up"_s, u"Return"_s });
    EXPECT_TRUE(waitUntil([] { return windowHidden(u"gamma"_s); }, 3s)) << "the menu's Minimize Window";
    pause(500ms);
    const QString alphaMenu = openMenuAt(deze, u"alpha"_s);
    ASSERT_FALSE(alphaMenu.isEmpty());
    keysToWindow(alphaMenu, { u"Up"_s, u"Return"_s });
    EXPECT_TRUE(waitUntil([] { return !windowTitled(u"alpha"_s); }, 3s)) << "the menu's Close Tab";
    EXPECT_TRUE(waitUntil([&] { return !deze.shownTitles().contains(u"alpha"_s); }, 4s));

    QProcess::startDetached(u"xterm"_s, { u"-T"_s, u"delta"_s, u"-e"_s, u"sleep"_s, u"600"_s });
    ASSERT_TRUE(waitUntil([] { return windowTitled(u"delta"_s).has_value(); }, 15s));
    // One window-scan tick is at most 3 seconds.
    EXPECT_TRUE(waitUntil([&] { return deze.firstPaintOf(u"delta"_s).has_value(); }, 3s))
        << deze.process().readOutput().right(2000).toStdString();
    screenshot(u"deze-new-xterm"_s);
    const auto delta = windowTitled(u"delta"_s);
    ASSERT_TRUE(delta);
    tool(u"xdotool"_s, { u"windowkill"_s, QString::number(delta->id) });
    EXPECT_TRUE(waitUntil([&] { return !deze.shownTitles().contains(u"delta"_s); }, 4s))
        << deze.shownTitles().join(u", "_s).toStdString();
    screenshot(u"deze-closed-xterm"_s);

    const auto status = deze.process().terminate(10s);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0);
}

} // namespace

#include "e2e/X11Desktop.h"

#include <QProcess>
#include <QRect>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace deze::e2e;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// The task row showcase, read line by line.
class Showcase {
public:
    Showcase()
    {
        process_.setProcessChannelMode(QProcess::MergedChannels);
        process_.start(QStringLiteral(DEZE_TASKROW_SHOWCASE), {});
        process_.waitForStarted(10000);
    }
    ~Showcase()
    {
        process_.terminate();
        if (!process_.waitForFinished(5000))
            process_.kill();
    }
    void read()
    {
        process_.waitForReadyRead(20);
        output_ += QString::fromUtf8(process_.readAll());
    }
    // The buttons of the last complete report: title to screen rectangle.
    std::optional<QMap<QString, QRect>> buttons()
    {
        read();
        const QStringList lines = output_.split(u'\n');
        static const QRegularExpression rowLine(u"^row (\\d+)$"_s);
        static const QRegularExpression buttonLine(u"^button (-?\\d+),(-?\\d+),(\\d+),(\\d+) (.*)$"_s);
        for (qsizetype i = lines.size() - 1; i >= 0; --i) {
            const auto row = rowLine.match(lines[i]);
            if (!row.hasMatch())
                continue;
            const int count = row.captured(1).toInt();
            QMap<QString, QRect> found;
            for (qsizetype j = i + 1; j < lines.size() && found.size() < count; ++j) {
                const auto b = buttonLine.match(lines[j]);
                if (b.hasMatch())
                    found.insert(b.captured(5),
                        QRect(b.captured(1).toInt(), b.captured(2).toInt(), b.captured(3).toInt(),
                            b.captured(4).toInt()));
            }
            if (found.size() == count)
                return found;
        }
        return std::nullopt;
    }
    bool waitForTitles(const QStringList& titles, std::chrono::milliseconds limit)
    {
        return waitUntil(
            [&] {
                const auto b = buttons();
                return b && QStringList(b->keys()) == titles;
            },
            limit);
    }
    bool said(const QString& text)
    {
        read();
        return output_.contains(text);
    }
    QString output() const { return output_; }

private:
    QProcess process_;
    QString output_;
};

// Three xterms, three buttons titled by them; a click activates one; its menu minimizes and
// closes it; a new window gets a button within one window-scan tick and loses it when it closes.
TEST(TaskRow, ButtonsFollowTheRealWindows)
{
    Showcase showcase;
    ASSERT_TRUE(showcase.waitForTitles({ u"alpha"_s, u"beta"_s, u"gamma"_s }, 20s))
        << showcase.output().toStdString();
    screenshot(u"taskrow-three-xterms"_s);

    // Let the row settle: the windows' first changes rebuild it.
    waitUntil([] { return false; }, 1500ms);
    const auto buttons = *showcase.buttons();
    // A click on the active window's button minimizes it: click one that is not active.
    const QString target = activeWindowName() == u"beta"_s ? u"alpha"_s : u"beta"_s;
    clickAt(buttons[target].center(), 1);
    EXPECT_TRUE(waitUntil([&] { return activeWindowName() == target; }, 5s))
        << activeWindowName().toStdString();
    screenshot(u"taskrow-clicked-active"_s);

    // The context menu from the end: Close Tab, Quit, Minimize Window.
    ASSERT_TRUE(showcase.buttons());
    clickAt((*showcase.buttons())[u"gamma"_s].center(), 3);
    waitUntil([] { return false; }, 600ms);
    screenshot(u"taskrow-context-menu"_s);
    tool(u"xdotool"_s, { u"key"_s, u"Up"_s, u"Up"_s, u"Up"_s, u"Return"_s });
    const bool minimized = waitUntil([] { return windowHidden(u"gamma"_s); }, 3s);
    EXPECT_TRUE(minimized) << "the menu's Minimize Window: " << showcase.output().toStdString();
    ASSERT_TRUE(showcase.buttons());
    clickAt((*showcase.buttons())[u"alpha"_s].center(), 3);
    waitUntil([] { return false; }, 600ms);
    tool(u"xdotool"_s, { u"key"_s, u"Up"_s, u"Return"_s });
    const bool closed = waitUntil([] { return !windowTitled(u"alpha"_s); }, 3s);
    EXPECT_TRUE(closed) << "the menu's Close Tab: " << showcase.output().toStdString();

    QProcess::startDetached(u"xterm"_s, { u"-T"_s, u"delta"_s, u"-e"_s, u"sleep"_s, u"600"_s });
    ASSERT_TRUE(waitUntil([] { return windowTitled(u"delta"_s).has_value(); }, 15s));
    // One window-scan tick is at most 3.3 seconds; the showcase reports 150 ms after a rebuild.
    EXPECT_TRUE(waitUntil(
        [&] {
            const auto b = showcase.buttons();
            return b && b->contains(u"delta"_s);
        },
        4s))
        << showcase.output().right(2000).toStdString();
    screenshot(u"taskrow-new-xterm"_s);
    const auto delta = windowTitled(u"delta"_s);
    ASSERT_TRUE(delta);
    tool(u"xdotool"_s, { u"windowkill"_s, QString::number(delta->id) });
    EXPECT_TRUE(waitUntil(
        [&] {
            const auto b = showcase.buttons();
            return b && !b->contains(u"delta"_s);
        },
        4s));
    screenshot(u"taskrow-closed-xterm"_s);
}

} // namespace

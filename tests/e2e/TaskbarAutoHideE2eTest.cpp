#include "e2e/X11Desktop.h"

#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace deze::e2e;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

QString hexId(const QString& decimal)
{
    return u"0x"_s + QString::number(decimal.toULongLong(), 16);
}

// Whether the window is mapped and viewable, as xwininfo sees it.
bool viewable(const QString& id)
{
    return tool(u"xwininfo"_s, { u"-id"_s, id }).contains(u"Map State: IsViewable"_s);
}

void pointerTo(int x, int y)
{
    tool(u"xdotool"_s, { u"mousemove"_s, QString::number(x), QString::number(y) });
}

// A bottom taskbar that auto-hides, on a desktop without a compositor: held open at start, it
// lets go at the first key press anywhere, fades 400 ms after the pointer left it and is then
// unmapped while its one-point edge strip maps; the pointer on the bottom line brings it back.
TEST(TaskbarAutoHide, TheBarFadesAwayAndTheBottomLineBringsItBack)
{
    static const QRegularExpression dimensions(uR"(dimensions:\s+(\d+)x(\d+))"_s);
    const auto size = dimensions.match(tool(u"xdpyinfo"_s, {}));
    ASSERT_TRUE(size.hasMatch());
    const int width = size.captured(1).toInt();
    const int height = size.captured(2).toInt();
    pointerTo(width / 2, height / 2);

    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral(DEZE_TASKBAR_SHOWCASE), { u"bottomL"_s, u"--auto-hide"_s });
    ASSERT_TRUE(process.waitForStarted(10000));
    QByteArray output;
    ASSERT_TRUE(waitUntil(
        [&] {
            process.waitForReadyRead(20);
            output += process.readAll();
            return output.contains("strips");
        },
        15s))
        << output.toStdString();
    static const QRegularExpression ready(uR"(taskbar ready (\d+):\S+ strips (\d+))"_s);
    const auto ids = ready.match(QString::fromUtf8(output));
    ASSERT_TRUE(ids.hasMatch()) << output.toStdString();
    const QString panel = hexId(ids.captured(1));
    const QString strip = hexId(ids.captured(2));

    // Held open: time passes and the pointer is far away, but nothing was pressed yet.
    waitUntil([] { return false; }, 900ms);
    EXPECT_TRUE(viewable(panel)) << "held open until the user acts";
    EXPECT_FALSE(viewable(strip));
    screenshot(u"autohide-held-open"_s);

    // A key press anywhere (seen through XInput raw events) ends the hold; the delay then runs.
    tool(u"xdotool"_s, { u"key"_s, u"shift"_s });
    waitUntil([] { return false; }, 150ms);
    EXPECT_TRUE(viewable(panel)) << "the 400 ms delay has not passed";
    ASSERT_TRUE(waitUntil([&] { return !viewable(panel); }, 5s)) << "the bar faded away";
    EXPECT_TRUE(waitUntil([&] { return viewable(strip); }, 2s)) << "the edge strip stands in";
    const QString stripInfo = tool(u"xwininfo"_s, { u"-id"_s, strip });
    EXPECT_TRUE(stripInfo.contains(u"Height: 1"_s)) << stripInfo.toStdString();
    screenshot(u"autohide-hidden"_s);

    // Anywhere but the edge line, it stays away.
    pointerTo(width / 3, height - 3);
    waitUntil([] { return false; }, 400ms);
    EXPECT_FALSE(viewable(panel));

    // The bottom line brings it back, and it stays while the pointer is on it.
    pointerTo(width / 3, height - 1);
    ASSERT_TRUE(waitUntil([&] { return viewable(panel); }, 5s)) << "the pointer on the edge revealed it";
    EXPECT_TRUE(waitUntil([&] { return !viewable(strip); }, 2s));
    waitUntil([] { return false; }, 1200ms);
    EXPECT_TRUE(viewable(panel)) << "the pointer over the bar keeps it";
    screenshot(u"autohide-revealed"_s);

    // Leaving it again hides it again.
    pointerTo(width / 2, height / 2);
    EXPECT_TRUE(waitUntil([&] { return !viewable(panel); }, 5s));

    process.terminate();
    if (!process.waitForFinished(5000))
        process.kill();
    process.waitForFinished(2000);
}

} // namespace

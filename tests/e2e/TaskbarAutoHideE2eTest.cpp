#include "e2e/X11Desktop.h"
#include "platform/x11/X11PanelWindows.h"

#include <QProcess>
#include <QRegularExpression>

#include <optional>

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

// The window's _NET_WM_WINDOW_OPACITY over 0xffffffff; none when it has none (drawn whole).
std::optional<double> opacity(const QString& id)
{
    static const QRegularExpression value(uR"(= (\d+))"_s);
    const auto m = value.match(tool(u"xprop"_s, { u"-id"_s, id, u"_NET_WM_WINDOW_OPACITY"_s }));
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).toDouble() / 4294967295.0;
}

// Without a compositor a hidden bar is unmapped; with one it stays mapped at opacity 0.
bool hiddenBar(const QString& id, bool compositing)
{
    if (!compositing)
        return !viewable(id);
    const auto o = opacity(id);
    return o && *o <= 0.01;
}

bool shownBar(const QString& id, bool compositing)
{
    if (!compositing)
        return viewable(id);
    const auto o = opacity(id);
    return viewable(id) && (!o || *o >= 0.999);
}

// A bottom taskbar that auto-hides, on a desktop without and with a compositing manager: held
// open at start, it lets go at the first key press anywhere, fades 400 ms after the pointer left
// it and is then gone (unmapped, or at opacity 0 where a compositor blends it) while its
// one-point edge strip maps; the pointer on the bottom line brings it back.
class TaskbarAutoHide : public ::testing::TestWithParam<bool> { };

TEST_P(TaskbarAutoHide, TheBarFadesAwayAndTheBottomLineBringsItBack)
{
    const bool compositing = GetParam();
    const QString suffix = compositing ? u"-composited"_s : QString();
    QProcess compositor;
    if (compositing) {
        compositor.start(u"xcompmgr"_s, {});
        ASSERT_TRUE(compositor.waitForStarted(5000)) << "xcompmgr is installed by scripts/bootstrap";
        deze::x11::X11PanelWindows panels;
        ASSERT_TRUE(waitUntil([&] { return panels.compositingAvailable(); }, 5s));
    }

    static const QRegularExpression dimensions(uR"(dimensions:\s+(\d+)x(\d+))"_s);
    const auto size = dimensions.match(tool(u"xdpyinfo"_s, {}));
    ASSERT_TRUE(size.hasMatch());
    const int width = size.captured(1).toInt();
    const int height = size.captured(2).toInt();
    pointerTo(width / 2, height / 2);

    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    // Where a compositor blends it, a fade of 1.5 s is caught part way whatever the load.
    QStringList arguments { u"bottomL"_s, u"--auto-hide"_s };
    if (compositing)
        arguments << u"--fade-ms"_s << u"1500"_s;
    process.start(QStringLiteral(DEZE_TASKBAR_SHOWCASE), arguments);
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
    EXPECT_TRUE(shownBar(panel, compositing)) << "held open until the user acts";
    EXPECT_FALSE(viewable(strip));
    screenshot(u"autohide-held-open"_s + suffix);

    // A key press anywhere (seen through XInput raw events) ends the hold; the delay then runs.
    tool(u"xdotool"_s, { u"key"_s, u"shift"_s });
    waitUntil([] { return false; }, 150ms);
    EXPECT_TRUE(shownBar(panel, compositing)) << "the 400 ms delay has not passed";
    if (compositing) {
        // Part way: mapped, between clear and whole, blended by the compositor.
        std::optional<double> midway;
        ASSERT_TRUE(waitUntil(
            [&] {
                midway = opacity(panel);
                return midway && *midway > 0.05 && *midway < 0.7;
            },
            5s))
            << "the bar's opacity passes through the fade";
        screenshot(u"autohide-mid-fade-composited"_s);
        EXPECT_TRUE(viewable(panel)) << "a fading bar stays mapped";
    }
    ASSERT_TRUE(waitUntil([&] { return hiddenBar(panel, compositing); }, 5s)) << "the bar faded away";
    EXPECT_TRUE(waitUntil([&] { return viewable(strip); }, 2s)) << "the edge strip stands in";
    const QString stripInfo = tool(u"xwininfo"_s, { u"-id"_s, strip });
    EXPECT_TRUE(stripInfo.contains(u"Height: 1"_s)) << stripInfo.toStdString();
    screenshot(u"autohide-hidden"_s + suffix);

    // Anywhere but the edge line, it stays away.
    pointerTo(width / 3, height - 3);
    waitUntil([] { return false; }, 400ms);
    EXPECT_TRUE(hiddenBar(panel, compositing));

    // The bottom line brings it back, and it stays while the pointer is on it.
    pointerTo(width / 3, height - 1);
    ASSERT_TRUE(waitUntil([&] { return shownBar(panel, compositing); }, 5s))
        << "the pointer on the edge revealed it";
    EXPECT_TRUE(waitUntil([&] { return !viewable(strip); }, 2s));
    waitUntil([] { return false; }, 1200ms);
    EXPECT_TRUE(shownBar(panel, compositing)) << "the pointer over the bar keeps it";
    screenshot(u"autohide-revealed"_s + suffix);

    // Leaving it again hides it again.
    pointerTo(width / 2, height / 2);
    EXPECT_TRUE(waitUntil([&] { return hiddenBar(panel, compositing); }, 5s));

    process.terminate();
    if (!process.waitForFinished(5000))
        process.kill();
    process.waitForFinished(2000);
    if (compositing) {
        compositor.terminate();
        if (!compositor.waitForFinished(3000))
            compositor.kill();
    }
}

void pointerBy(int dx, int dy)
{
    // Relative motion moves the pointer as a hand does, with motion events on the way; the
    // server stops it at the screen's edge.
    tool(u"xdotool"_s, { u"mousemove_relative"_s, u"--"_s, QString::number(dx), QString::number(dy) });
}

// This desktop has no menu bar along its top edge: a "topL" bar revealed from the top line stays
// while the pointer rests on that line or slides along it, goes once the pointer leaves, and the
// same point brings it back.
TEST(TaskbarAutoHideTop, TheTopLineHoldsTheBarAndBringsItBackWhereItWasLeft)
{
    pointerTo(640, 400);
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral(DEZE_TASKBAR_SHOWCASE), { u"topL"_s, u"--auto-hide"_s });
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
    tool(u"xdotool"_s, { u"key"_s, u"shift"_s });
    ASSERT_TRUE(waitUntil([&] { return !viewable(panel); }, 5s)) << "hidden at first";

    pointerBy(0, -600);
    ASSERT_TRUE(waitUntil([&] { return viewable(panel); }, 5s)) << "the top line revealed it";
    // Resting on the line for ten seconds: looked at all along, never gone.
    const auto restEnd = std::chrono::steady_clock::now() + 10s;
    bool stayed = true;
    while (stayed && std::chrono::steady_clock::now() < restEnd) {
        pause(250ms);
        stayed = viewable(panel);
    }
    EXPECT_TRUE(stayed) << "the bar went while the pointer rested on the top line";
    screenshot(u"autohide-top-resting"_s);
    pointerBy(300, 0);
    pause(1500ms);
    EXPECT_TRUE(viewable(panel)) << "sliding along the line keeps it";
    pointerBy(-300, 0);

    pointerBy(0, 400);
    ASSERT_TRUE(waitUntil([&] { return !viewable(panel); }, 5s)) << "leaving it lets it go";
    pause(500ms);
    pointerBy(0, -400);
    EXPECT_TRUE(waitUntil([&] { return viewable(panel); }, 5s)) << "the point it was left at brings it back";
    screenshot(u"autohide-top-back"_s);

    process.terminate();
    if (!process.waitForFinished(5000))
        process.kill();
    process.waitForFinished(2000);
}

INSTANTIATE_TEST_SUITE_P(Desktops, TaskbarAutoHide, ::testing::Values(false, true),
    [](const ::testing::TestParamInfo<bool>& param) {
        return param.param ? "withCompositor" : "withoutCompositor";
    });

} // namespace

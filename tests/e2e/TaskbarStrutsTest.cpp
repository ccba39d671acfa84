#include "e2e/X11Desktop.h"

#include <QProcess>
#include <QRect>
#include <QRegion>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace deze::e2e;
using namespace std::chrono_literals;

namespace {

// The first desktop's work area as the window manager publishes it.
QRect workArea()
{
    static const QRegularExpression values(QStringLiteral(R"(=\s*(\d+),\s*(\d+),\s*(\d+),\s*(\d+))"));
    const auto match = values.match(
        tool(QStringLiteral("xprop"), { QStringLiteral("-root"), QStringLiteral("_NET_WORKAREA") }));
    if (!match.hasMatch())
        return {};
    return { match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt(),
        match.captured(4).toInt() };
}

// A window's place on the screen, without the window manager's frame.
QRect placeOf(const QString& id)
{
    const QString info = tool(QStringLiteral("xwininfo"), { QStringLiteral("-id"), id });
    static const QRegularExpression fields(QStringLiteral(
        R"(Absolute upper-left X:\s+(-?\d+)\s+Absolute upper-left Y:\s+(-?\d+)[\s\S]*Width:\s+(\d+)\s+Height:\s+(\d+))"));
    const auto match = fields.match(info);
    if (!match.hasMatch())
        return {};
    return { match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt(),
        match.captured(4).toInt() };
}

// Maximized into `area`: inside it, and short of it by no more than the window manager's frame.
bool fills(const QRect& client, const QRect& area)
{
    return area.contains(client) && client.width() >= area.width() - 20
        && client.height() >= area.height() - 40;
}

// At each location a taskbar that stays shown reserves its edge: the work area leaves it out, a
// maximized xterm fills the rest and stays clear of the panel, and the panel stays where it was
// put (its own strut never pushes it). When it quits, the edge is free again.
TEST(TaskbarStruts, EveryLocationReservesItsEdgeAndAMaximizedXtermStaysClear)
{
    const QRect screen = workArea();
    ASSERT_FALSE(screen.isEmpty());
    const int w = screen.width(), h = screen.height();
    const auto alpha = windowTitled(QStringLiteral("alpha"));
    ASSERT_TRUE(alpha);
    const QString alphaId = QStringLiteral("0x") + QString::number(alpha->id, 16);
    struct Row {
        const char* location;
        QRect panel, area;
    };
    // The panel is as thick as its overflow rows need when they open (86 points, 114 with the
    // top buffer); it keeps free what stays drawn with the rows tucked away: the 34-point bar and
    // the 5-point step of the tucked row (39 points, 67 with the buffer).
    const Row rows[] = {
        { "bottomL", { 0, h - 86, w, 86 }, { 0, 0, w, h - 39 } },
        { "bottomR", { 0, h - 86, w, 86 }, { 0, 0, w, h - 39 } },
        { "topL", { 0, 0, w, 114 }, { 0, 67, w, h - 67 } },
        { "topR", { 0, 0, w, 114 }, { 0, 67, w, h - 67 } },
        { "topOnTop", { 0, 0, w, 86 }, { 0, 39, w, h - 39 } },
        { "topOnTopR", { 0, 0, w, 86 }, { 0, 39, w, h - 39 } },
        { "leftSide", { 0, 0, 86, h }, { 39, 0, w - 39, h } },
        { "rightSide", { w - 86, 0, 86, h }, { 0, 0, w - 39, h } },
        { "leftAlt", { 0, 0, 400, h }, { 400, 0, w - 400, h } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.location);
        QProcess showcase;
        showcase.setProcessChannelMode(QProcess::MergedChannels);
        showcase.start(QStringLiteral(DEZE_TASKBAR_SHOWCASE),
            { QString::fromLatin1(row.location), QStringLiteral("--keep-shown") });
        QByteArray output;
        ASSERT_TRUE(waitUntil(
            [&] {
                showcase.waitForReadyRead(20);
                output += showcase.readAll();
                return output.contains("taskbar ready");
            },
            15s))
            << output.toStdString();
        static const QRegularExpression panelId(QStringLiteral(R"(taskbar ready (\d+):)"));
        const QString id = QStringLiteral("0x")
            + QString::number(panelId.match(QString::fromUtf8(output)).captured(1).toULongLong(), 16);

        EXPECT_TRUE(waitUntil([&] { return workArea() == row.area; }, 15s))
            << "work area " << workArea().x() << "," << workArea().y() << " " << workArea().width() << "x"
            << workArea().height();
        tool(QStringLiteral("wmctrl"),
            { QStringLiteral("-r"), QStringLiteral("alpha"), QStringLiteral("-b"),
                QStringLiteral("add,maximized_vert,maximized_horz") });
        EXPECT_TRUE(waitUntil([&] { return fills(placeOf(alphaId), row.area); }, 15s))
            << "maximized at " << placeOf(alphaId).x() << "," << placeOf(alphaId).y() << " "
            << placeOf(alphaId).width() << "x" << placeOf(alphaId).height();
        const QRect kept = QRegion(screen).subtracted(row.area).boundingRect();
        EXPECT_FALSE(placeOf(alphaId).intersects(kept));
        EXPECT_EQ(placeOf(id), row.panel) << "the panel stays at its edge";
        screenshot(QStringLiteral("struts-") + QString::fromLatin1(row.location));

        tool(QStringLiteral("wmctrl"),
            { QStringLiteral("-r"), QStringLiteral("alpha"), QStringLiteral("-b"),
                QStringLiteral("remove,maximized_vert,maximized_horz") });
        showcase.terminate();
        if (!showcase.waitForFinished(5000))
            showcase.kill();
        showcase.waitForFinished(2000);
        EXPECT_TRUE(waitUntil([&] { return workArea() == screen; }, 15s)) << "the edge is free again";
    }
}

} // namespace

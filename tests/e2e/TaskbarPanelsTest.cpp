#include "e2e/X11Desktop.h"

#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>

#include <optional>

#include <gtest/gtest.h>

using namespace deze::e2e;
using namespace std::chrono_literals;

namespace {

struct Shown {
    QString windowId;
    QRect geometry;
};

// The first panel that the showcase reports, once it is up.
std::optional<Shown> showTaskbar(QProcess& process, const QString& location, QByteArray& output)
{
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral(DEZE_TASKBAR_SHOWCASE), { location });
    if (!process.waitForStarted(10000))
        return std::nullopt;
    const bool ready = waitUntil(
        [&] {
            process.waitForReadyRead(20);
            output += process.readAll();
            return output.contains("taskbar ready");
        },
        15s);
    if (!ready)
        return std::nullopt;
    static const QRegularExpression panel(
        QStringLiteral(R"(taskbar ready (\d+):(-?\d+),(-?\d+),(\d+),(\d+))"));
    const auto match = panel.match(QString::fromUtf8(output));
    if (!match.hasMatch())
        return std::nullopt;
    return Shown { QString::number(match.captured(1).toULongLong(), 16).prepend(QStringLiteral("0x")),
        QRect(match.captured(2).toInt(), match.captured(3).toInt(), match.captured(4).toInt(),
            match.captured(5).toInt()) };
}

// A dock panel on every desktop, above normal windows, at the place the location rules give,
// for each of the nine locations; a screenshot of each for people to look at.
TEST(TaskbarPanels, EveryLocationShowsADockPanelWhereItBelongs)
{
    const QString screen = tool(QStringLiteral("xdpyinfo"), {});
    static const QRegularExpression dimensions(QStringLiteral(R"(dimensions:\s+(\d+)x(\d+))"));
    const auto size = dimensions.match(screen);
    ASSERT_TRUE(size.hasMatch()) << screen.toStdString();
    const int width = size.captured(1).toInt();
    const int height = size.captured(2).toInt();

    struct Row {
        const char* location;
        QRect expected; // window coordinates; top locations with the 28-point buffer
    };
    // 86 points: the 34-point bar and the (empty) overflow row that opens beside it, 32 more
    // less the 2-point overlap, with 20 for the rows that auto-hide.
    const Row rows[] = {
        { "bottomL", { 0, height - 86, width, 86 } },
        { "bottomR", { 0, height - 86, width, 86 } },
        { "topL", { 0, 0, width, 114 } },
        { "topR", { 0, 0, width, 114 } },
        { "topOnTop", { 0, 0, width, 86 } },
        { "topOnTopR", { 0, 0, width, 86 } },
        { "leftSide", { 0, 0, 86, height } },
        { "rightSide", { width - 86, 0, 86, height } },
        { "leftAlt", { 0, 0, 400, height } },
    };
    for (const Row& row : rows) {
        const QString location = QString::fromLatin1(row.location);
        QProcess process;
        QByteArray output;
        const auto shown = showTaskbar(process, location, output);
        ASSERT_TRUE(shown.has_value()) << row.location << ": " << output.toStdString();
        EXPECT_EQ(shown->geometry, row.expected) << row.location;

        // The window manager takes the mapped panel and places it in its own time; under load that
        // can come after the showcase reports it.
        static const QRegularExpression origin(
            QStringLiteral(R"(Absolute upper-left X:\s+(-?\d+)\s+Absolute upper-left Y:\s+(-?\d+))"));
        const auto placedAt = [&] {
            const QString info = tool(QStringLiteral("xwininfo"), { QStringLiteral("-id"), shown->windowId });
            const auto at = origin.match(info);
            return at.hasMatch() ? std::optional(QPoint(at.captured(1).toInt(), at.captured(2).toInt()))
                                 : std::nullopt;
        };
        waitUntil([&] { return placedAt() == row.expected.topLeft(); }, 5s);

        const QString props = tool(QStringLiteral("xprop"), { QStringLiteral("-id"), shown->windowId });
        EXPECT_TRUE(props.contains(QStringLiteral("_NET_WM_WINDOW_TYPE_DOCK")))
            << row.location << props.toStdString();
        EXPECT_TRUE(props.contains(QStringLiteral("_NET_WM_DESKTOP(CARDINAL) = 4294967295")))
            << row.location << props.toStdString();
        EXPECT_TRUE(props.contains(QStringLiteral("_NET_WM_STATE_ABOVE"))) << row.location;

        // Where the window manager put it.
        const auto at = placedAt();
        ASSERT_TRUE(at.has_value()) << row.location << ": xwininfo found no window";
        EXPECT_EQ(*at, row.expected.topLeft()) << row.location;

        screenshot(QStringLiteral("taskbar-") + location);
        process.terminate();
        if (!process.waitForFinished(5000))
            process.kill();
        process.waitForFinished(2000);
    }
}

} // namespace

#include "shell/WindowFit.h"
#include "shell/views/WorkAreaFit.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace deze::shell {
namespace {

// A 1280 x 800 screen whose bar reserves its bottom 39 pixels; the window manager's frame is a
// 20-pixel title and 1-pixel borders (5 below, where the grip is).
const QRect area(0, 0, 1280, 761);
const QMargins frame(1, 20, 1, 5);

TEST(WindowFit, AWindowShrinksToTheRoomTheWorkAreaLeavesAndMovesInside)
{
    struct Case {
        const char* name;
        QRect window;
        QMargins decoration;
        QRect fitted;
        QRect in = area;
    };
    const Case cases[] = {
        { "fits: stays", QRect(100, 100, 400, 300), frame, QRect(100, 100, 400, 300) },
        { "too tall: the frame's top at the area's", QRect(50, -24, 1180, 810), frame,
            QRect(50, 20, 1180, 736) },
        { "past the right edge: moved left", QRect(1000, 100, 400, 300), frame, QRect(879, 100, 400, 300) },
        { "below the area: moved up", QRect(100, 600, 400, 300), frame, QRect(100, 456, 400, 300) },
        { "wider and taller than the area", QRect(-10, -10, 2000, 2000), frame, QRect(1, 20, 1278, 736) },
        { "no frame yet", QRect(50, -24, 1180, 810), QMargins(), QRect(50, 0, 1180, 761) },
        { "onto a second screen's area", QRect(1200, 0, 400, 300), QMargins(), QRect(1280, 0, 400, 300),
            QRect(1280, 0, 1024, 768) },
    };
    for (const Case& c : cases)
        EXPECT_EQ(fitIntoArea(c.window, c.decoration, c.in), c.fitted) << c.name;
    EXPECT_EQ(roomInArea(frame, area), QSize(1278, 736));
    EXPECT_EQ(roomInArea(frame, QRect(0, 0, 1, 1)), QSize(1, 1)) << "never nothing";
}

TEST(WindowFit, AShownWindowKeepsInsideAndItsMinimumGivesWay)
{
    QWidget window;
    window.setMinimumSize(1080, 800);
    window.resize(1180, 810);
    window.move(50, -24);
    keepInsideWorkArea(window, [] { return area; });
    window.show();
    // The whole frame inside (the offscreen platform frames windows too), as tall as the area.
    const int framing = window.frameGeometry().height() - window.height();
    EXPECT_TRUE(area.contains(window.frameGeometry()));
    EXPECT_EQ(window.minimumSize(), QSize(1080, 761 - framing));
    EXPECT_EQ(window.size(), QSize(1180, 761 - framing));

    // An empty area (no screens) leaves it be.
    fitIntoWorkArea(window, QRect());
    EXPECT_EQ(window.size(), QSize(1180, 761 - framing));
}

} // namespace
} // namespace deze::shell

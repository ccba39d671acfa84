/*
 * Pins the numbers the taskbar's geometry functions return, without opening a window. Frames use y
 * growing upwards, so a panel at the top has a large y and one at the bottom has y = 0. Location,
 * thickness and the hidden menu bar flag go in. Frames, trigger strips, window levels and start
 * button anchors come out, checked against exact values. The overflow tests cover how row heights
 * add up and how a small cache avoids repeating that sum.
 */
#include "panels/PanelGeometry.h"
#include "shell/TaskbarLocation.h"

#include <gtest/gtest.h>

namespace deze::panels {
namespace {

using namespace Qt::StringLiterals;

// A 1920 x 1080 screen at the origin whose visible frame reaches up to y = 1055 (the menu bar).
const ScreenFrames screen { { 0, 0, 1920, 1080 }, { 0, 0, 1920, 1055 } };

TEST(PanelGeometry, FramesForEveryLocation)
{
    struct Row {
        const char* location;
        // The thickness already includes the top buffer where one applies, which is why those rows
        // pass 39 + 28. The leftAlt rows show it ignored there: 39 and 120 both give a width of
        // 400.
        double thickness;
        bool menuBarHidden;
        QRectF frame;
    };
    const Row rows[] = {
        { "rightSide", 39, false, { 1881, 0, 39, 1080 } },
        { "leftSide", 39, false, { 0, 0, 39, 1080 } },
        { "bottomL", 39, false, { 0, 0, 1920, 39 } },
        { "bottomR", 39, true, { 0, 0, 1920, 39 } },
        { "leftAlt", 39, false, { 0, 0, 400, 1080 } },
        { "leftAlt", 120, true, { 0, 0, 400, 1080 } },
        // Below the menu bar while it shows.
        { "topL", 39, false, { 0, 1016, 1920, 39 } },
        { "topR", 39, false, { 0, 1016, 1920, 39 } },
        // With the buffer, a 39-point relayout gets 28 more and hangs from the very top.
        { "topL", 39 + 28, true, { 0, 1013, 1920, 67 } },
        { "topR", 39 + 28, true, { 0, 1013, 1920, 67 } },
        // Top-on-top always hangs from the top of the screen frame.
        { "topOnTop", 39, false, { 0, 1041, 1920, 39 } },
        { "topOnTopR", 39, true, { 0, 1041, 1920, 39 } },
        // More rows than the screen holds: the panel ends at the screen's far edge.
        { "bottomL", 1400, false, { 0, 0, 1920, 1080 } },
        { "topL", 1400, false, { 0, 0, 1920, 1055 } },
        { "topL", 1400, true, { 0, 0, 1920, 1080 } },
        { "topOnTop", 1080, false, { 0, 0, 1920, 1080 } },
        { "rightSide", 2000, false, { 0, 0, 1920, 1080 } },
        { "leftSide", 2000, false, { 0, 0, 1920, 1080 } },
    };
    for (const Row& r : rows) {
        const QString loc = QString::fromLatin1(r.location);
        const double thickness = r.thickness;
        // The hidden menu bar reaches the frame only through showsTopBuffer. For topL, false hangs
        // the panel from the visible frame (1055 - 39 = 1016), true from the screen frame (1080 -
        // 67 = 1013).
        EXPECT_EQ(taskbarPanelFrame(loc, thickness, screen, showsTopBuffer(loc, r.menuBarHidden)), r.frame)
            << r.location << " " << thickness;
    }
}

TEST(PanelGeometry, TopBufferOnlyForTopStyleLocationsBelowAHiddenMenuBar)
{
    EXPECT_TRUE(showsTopBuffer(u"topL", true));
    EXPECT_TRUE(showsTopBuffer(u"topR", true));
    EXPECT_TRUE(showsTopBuffer(u"leftAlt", true));
    EXPECT_FALSE(showsTopBuffer(u"topL", false));
    EXPECT_FALSE(showsTopBuffer(u"topOnTop", true));
    EXPECT_FALSE(showsTopBuffer(u"topOnTopR", true));
    EXPECT_FALSE(showsTopBuffer(u"bottomL", true));
    // The starting thickness is one 34-point row plus the 28-point buffer where showsTopBuffer
    // holds, so 62 here and 34 in the next two cases.
    EXPECT_EQ(initialPanelThickness(u"topL", true), 62);
    EXPECT_EQ(initialPanelThickness(u"topL", false), 34);
    EXPECT_EQ(initialPanelThickness(u"topOnTop", true), 34);
}

TEST(PanelGeometry, EdgeStripsAndCornerSquares)
{
    const QRectF f(0, 0, 1920, 1080);
    // The strip is one point thick and lies inside the screen: 1920 - 1 = 1919 on the right, 1080
    // - 1 = 1079 at the top.
    EXPECT_EQ(edgeTriggerFrame(u"rightSide", f), QRectF(1919, 0, 1, 1080));
    EXPECT_EQ(edgeTriggerFrame(u"leftSide", f), QRectF(0, 0, 1, 1080));
    EXPECT_EQ(edgeTriggerFrame(u"leftAlt", f), QRectF(0, 0, 1, 1080));
    EXPECT_EQ(edgeTriggerFrame(u"topR", f), QRectF(0, 1079, 1920, 1));
    EXPECT_EQ(edgeTriggerFrame(u"topOnTop", f), QRectF(0, 1079, 1920, 1));
    EXPECT_EQ(edgeTriggerFrame(u"bottomR", f), QRectF(0, 0, 1920, 1));
    // The corner squares differ in size. The left one is 18 points (1080 - 18 = 1062), the right
    // one 6 (1920 - 6 = 1914, 1080 - 6 = 1074).
    EXPECT_EQ(topLeftCornerFrame(f), QRectF(0, 1062, 18, 18));
    EXPECT_EQ(topRightCornerFrame(f), QRectF(1914, 1074, 6, 6));
    // A second screen to the right.
    const QRectF g(1920, 0, 1280, 1024);
    // Offsets count from the screen's own origin, so the corner starts at x = 1920 and the right
    // strip at 1920 + 1280 - 1 = 3199.
    EXPECT_EQ(topLeftCornerFrame(g), QRectF(1920, 1006, 18, 18));
    EXPECT_EQ(edgeTriggerFrame(u"rightSide", g), QRectF(3199, 0, 1, 1024));
}

TEST(PanelGeometry, LevelsByLocationAndOverFullScreenSpaces)
{
    EXPECT_EQ(taskbarPanelLevel(u"topOnTop", false), 25);
    EXPECT_EQ(taskbarPanelLevel(u"topOnTopR", false), 25);
    EXPECT_EQ(taskbarPanelLevel(u"leftAlt", false), 24);
    EXPECT_EQ(taskbarPanelLevel(u"topL", false), 23);
    EXPECT_EQ(taskbarPanelLevel(u"topR", false), 23);
    EXPECT_EQ(taskbarPanelLevel(u"leftSide", false), 24);
    EXPECT_EQ(taskbarPanelLevel(u"rightSide", false), 24);
    EXPECT_EQ(taskbarPanelLevel(u"bottomL", false), 25);
    EXPECT_EQ(taskbarPanelLevel(u"bottomR", false), 25);
    // Over a full-screen space the location no longer matters: these four have levels 25, 23, 24
    // and 24 otherwise, and share 1001 here.
    for (const QString& loc : { shell::location::bottomL, shell::location::topL, shell::location::leftAlt, shell::location::rightSide })
        EXPECT_EQ(taskbarPanelLevel(loc, true), 1001);
}

TEST(PanelGeometry, StartButtonAnchors)
{
    const QRectF panel(1881, 0, 39, 1080);
    const QRectF button(10, 3, 40, 28);
    // At the sides the anchor is a fixed 34 x 50 box placed from the panel, not from the button's
    // own rectangle. leftAlt gets 50 x 34 at the panel's top (1080 - 34 = 1046), and bottomL
    // returns the button unchanged.
    EXPECT_EQ(startButtonAnchor(u"rightSide", panel, button), QRectF(1881, 0, 34, 50));
    EXPECT_EQ(startButtonAnchor(u"leftSide", QRectF(0, 0, 39, 1080), button), QRectF(39, 0, 34, 50));
    EXPECT_EQ(startButtonAnchor(u"leftAlt", QRectF(0, 0, 400, 1080), button), QRectF(0, 1046, 50, 34));
    EXPECT_EQ(startButtonAnchor(u"bottomL", QRectF(0, 0, 1920, 39), button), button);
}

TEST(OverflowGeometry, RowsTuckOverlapAndModes)
{
    // One row.
    EXPECT_EQ(computeOverflowGeometry(1, 7, 2, true, true), (OverflowGeometry { 34, 39 }));
    // Zero and negative row counts give the same result as a single row, whatever the flags.
    EXPECT_EQ(computeOverflowGeometry(0, 7, 2, false, false), (OverflowGeometry { 34, 39 }));
    EXPECT_EQ(computeOverflowGeometry(-3, 7, 2, false, true), (OverflowGeometry { 34, 39 }));
    // Three rows, tuck 10, overlap 4: 34 + (34 - 4) + (32 - 4) = 92.
    EXPECT_EQ(computeOverflowGeometry(3, 10, 4, false, false), (OverflowGeometry { 46, 46 }));
    // The collapsed height adds tuck minus overlap for each further row: 34 + 2 * (10 - 4) = 46.
    // The last flag switches the normal height from that to the full 92.
    EXPECT_EQ(computeOverflowGeometry(3, 10, 4, false, true), (OverflowGeometry { 46, 92 }));
    EXPECT_EQ(computeOverflowGeometry(3, 10, 4, true, false), (OverflowGeometry { 46, 112 }));
    EXPECT_EQ(computeOverflowGeometry(3, 10, 4, true, true), (OverflowGeometry { 46, 112 }));
    // A tuck below the overlap still leaves a 1-point step.
    EXPECT_EQ(computeOverflowGeometry(3, 1, 4, false, false).collapsedHeight, 36);
    // Rows never get lower than 28: 34 + 34 + 32 + 30 + 28 + 28 (overlap 0).
    EXPECT_EQ(computeOverflowGeometry(6, 7, 0, false, true).normalHeight, 186);
}

TEST(OverflowGeometry, CachedUntilAKeyFieldChanges)
{
    OverflowGeometryCache cache;
    EXPECT_EQ(cache.get(3, 10, 4, false, true).normalHeight, 92);
    EXPECT_EQ(cache.get(3, 10, 4, false, true).normalHeight, 92);
    EXPECT_EQ(cache.computations(), 1);
    // The overlap is part of the key, so changing it from 4 to 2 forces a second computation: 34 +
    // 32 + 30 = 96.
    EXPECT_EQ(cache.get(3, 10, 2, false, true).normalHeight, 96);
    EXPECT_EQ(cache.computations(), 2);
}

} // namespace
} // namespace deze::panels

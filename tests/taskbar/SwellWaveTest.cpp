/*
 * Checks the geometry of taskbar magnification through plain function calls: rectangles, a pointer
 * position and a location name go in, and a scale, an index, a point or a rectangle comes out. No
 * widget or clock takes part, so the expected numbers can be worked out by hand. An empty result
 * means that nothing is magnified, hence a scale is dereferenced only where one is expected.
 */
#include "taskbar/magnification/SwellWave.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace Qt::StringLiterals;

namespace deze {
namespace {

// An item of a bottom taskbar: 40 points wide, centred at x, its centre line at y 20.
SwellCandidateGeometry swellItem(
    double x, double amount = 60, double width = 85, const QString& location = u"bottomL"_s)
{
    const QRectF frame(x - 20, 0, 40, 40);
    return { frame, frame, u"Swell"_s, { amount, width, 30, 100 }, location };
}

TEST(SwellWave, SwellFollowsTheCosineSquaredWave)
{
    // The pointer is 42.5 points off, half the reach of 85: cos²(π/4) is 0.5, and 1 + 0.6 × 0.5
    // gives 1.3.
    EXPECT_NEAR(*swellScale(swellItem(100), { 142.5, 20 }, false), 1.3, 1e-12);
    EXPECT_NEAR(*swellScale(swellItem(100), { 100, 20 }, false), 1.6, 1e-12);
    EXPECT_FALSE(swellScale(swellItem(100), { 185, 20 }, false)) << "at the reach";
    // Across the axis the wave fades linearly, and is gone 60 points away.
    EXPECT_NEAR(*swellScale(swellItem(100), { 100, 50 }, false), 1.3, 1e-12);
    EXPECT_FALSE(swellScale(swellItem(100), { 100, 80 }, false));
    EXPECT_FALSE(swellScale(swellItem(100), { 100, -40 }, false));
}

TEST(SwellWave, NarrowWavesReachTwentyFivePoints)
{
    // A width of 10 does not shrink the reach below 25 points: 20 away still swells, 25 away does
    // not.
    const auto item = swellItem(100, 60, 10);
    EXPECT_TRUE(swellScale(item, { 120, 20 }, false));
    EXPECT_FALSE(swellScale(item, { 125, 20 }, false));
}

TEST(SwellWave, TheWavesTailsEndAtTheThreshold)
{
    // cos² of the along term at most 1/120 gives s <= 1.005.
    const double along = 85 * std::acos(std::sqrt(1.0 / 120.0)) * 2 / std::numbers::pi;
    // The bound is about 80.05 points, short of the full reach of 85.
    EXPECT_FALSE(swellScale(swellItem(100), { 100 + along + 1e-6, 20 }, false));
    EXPECT_TRUE(swellScale(swellItem(100), { 100 + along - 0.5, 20 }, false));
}

TEST(SwellWave, SideTaskbarsRunAlongY)
{
    const QRectF frame(0, 100, 40, 40);
    SwellCandidateGeometry side { frame, frame, u"Swell"_s, { 60, 85, 30, 100 }, u"leftSide"_s };
    EXPECT_NEAR(*swellScale(side, { 20, 162.5 }, false), 1.3, 1e-12);
    // Here x runs across the axis: 90 lies 70 from the centre at 20, beyond the 60-point fade,
    // although y is exactly on the centre.
    EXPECT_FALSE(swellScale(side, { 90, 120 }, false));
}

TEST(SwellWave, ZoomPicksTheNearestItemEarlierOnATie)
{
    auto zoom = [](double x) {
        const QRectF frame(x, 0, 40, 40);
        return SwellCandidateGeometry { frame, frame, u"Zoom"_s, { 30, 5, 30, 200 }, u"bottomL"_s };
    };
    const QList<SwellCandidateGeometry> items { zoom(0), zoom(42), zoom(84) };
    // The centres are at 20 and 62, so 41 is 21 points from both and the lower index wins.
    EXPECT_EQ(zoomTarget(items, { 41, 20 }), 0) << "between the first two, equally far";
    EXPECT_EQ(zoomTarget(items, { 70, 20 }), 1);
    EXPECT_FALSE(zoomTarget(items, { 200, 20 }));
    EXPECT_FALSE(zoomTarget(items, { 20, 50 }));
    EXPECT_NEAR(*swellScale(items[1], { 70, 20 }, true), 1.3, 1e-12);
    EXPECT_FALSE(swellScale(items[0], { 70, 20 }, false));
}

TEST(SwellWave, LiftAndPanelFrame)
{
    EXPECT_EQ(largestLift({}), 36);
    EXPECT_EQ(largestLift({ swellItem(100) }), 36) << "40 × 60 % is below the floor";
    EXPECT_EQ(largestLift({ swellItem(100, 100) }), 40);
    const QRectF window(0, 0, 1440, 40);
    // The lift is added on both sides of the bar, not just where copies grow: 40 + 2 × 36 = 112.
    EXPECT_EQ(overlayPanelFrame(window, false, 36), QRectF(0, -36, 1440, 112));
    EXPECT_EQ(overlayPanelFrame(QRectF(0, 0, 40, 900), true, 36), QRectF(-36, 0, 112, 900));
}

TEST(SwellWave, CopiesGrowAwayFromTheScreenEdge)
{
    EXPECT_EQ(copyAnchor(u"bottomL"_s), QPointF(0.5, 0));
    EXPECT_EQ(copyAnchor(u"topOnTopR"_s), QPointF(0.5, 1));
    EXPECT_EQ(copyAnchor(u"leftSide"_s), QPointF(0, 0.5));
    EXPECT_EQ(copyAnchor(u"leftAlt"_s), QPointF(0, 0.5));
    EXPECT_EQ(copyAnchor(u"rightSide"_s), QPointF(1, 0.5));
    // The unscaled copy lies exactly over its item.
    const QRectF panel(0, -36, 1440, 112);
    const QRectF visual(107, 1.5, 25, 25);
    // Relative to the panel the item starts at (107, 37.5). Half its width gives x 119.5; an
    // anchor of 1 adds its full height, 37.5 + 25 = 62.5.
    EXPECT_EQ(copyPosition(visual, panel, { 0.5, 0 }), QPointF(119.5, 37.5));
    EXPECT_EQ(copyPosition(visual, panel, { 0.5, 1 }), QPointF(119.5, 62.5));
}

TEST(SwellWave, TransformKeepsTheAnchorAndTiltsAboutTheCentre)
{
    const QSizeF bounds(40, 40);
    const QPointF anchor(0.5, 0);
    // Layer coordinates relative to the anchor: the bottom-centre stays, the top rises.
    const QTransform grow = copyTransform(1.5, 1.5, 0, anchor, bounds);
    EXPECT_EQ(grow.map(QPointF(0, 0)), QPointF(0, 0));
    EXPECT_EQ(grow.map(QPointF(0, 40)), QPointF(0, 60));
    // A tilt alone turns the copy about its centre, (0, 20) from the anchor.
    const QTransform tilt = copyTransform(1, 1, std::numbers::pi / 2, anchor, bounds);
    const QPointF centre = tilt.map(QPointF(0, 20));
    EXPECT_NEAR(centre.x(), 0, 1e-9);
    EXPECT_NEAR(centre.y(), 20, 1e-9);
    // The last flag turns the sign round, the middle one suppresses the tilt.
    EXPECT_DOUBLE_EQ(copyTiltAngle(10, false, false), -10 * std::numbers::pi / 180);
    EXPECT_DOUBLE_EQ(copyTiltAngle(10, false, true), 10 * std::numbers::pi / 180);
    EXPECT_EQ(copyTiltAngle(10, true, false), 0);
}

} // namespace
} // namespace deze

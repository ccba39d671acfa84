/*
 * Compares the outlines of the Start Menu panel, point by point, with worked coordinates. A
 * location name is turned into a notch corner, the corner and a rectangle into a path, and the
 * path into a list of points. Start point, direction and closing point therefore count as much as
 * the shape itself.
 */
#include "startmenu/StartMenuShapes.h"

#include <gtest/gtest.h>

#include <QList>
#include <QPointF>

using namespace Qt::StringLiterals;

namespace deze::test {
namespace {

using startmenu::NotchCorner;
using startmenu::StartMenuLocation;
using startmenu::StartMenuShapes;

// The points the path passes through: every move, line and curve end, without control points.
QList<QPointF> vertices(const QPainterPath& path)
{
    QList<QPointF> points;
    for (int i = 0; i < path.elementCount(); ++i) {
        const auto e = path.elementAt(i);
        if (e.isMoveTo() || e.isLineTo())
            points.append(QPointF(e.x, e.y));
        else if (e.isCurveTo()) {
            // A quadratic curve is kept as a cubic one: its end is the second data element.
            const auto end = path.elementAt(i + 2);
            points.append(QPointF(end.x, end.y));
            // Skips the two data elements of the curve; the loop's own step then lands on the
            // element after it.
            i += 2;
        }
    }
    return points;
}

const QRectF panel(0, 0, 390, 522);

TEST(StartMenuShapes, TheWorkedOutlinesOfTheNotchedLocations)
{
    struct Case {
        const char* location;
        QList<QPointF> points;
    };
    // In bottomL the step is a strip 4 high, 522 - 4 = 518, that ends in a slope from x 49 to 53.
    // The corner beside it has radius 7, from (390, 515) to (383, 522), and the top corners have
    // radius 16. On the sides the step runs along the height: 522 - 53 = 469.
    const Case cases[] = {
        { "bottomL",
            { { 16, 0 }, { 374, 0 }, { 390, 16 }, { 390, 515 }, { 383, 522 }, { 53, 522 }, { 49, 518 },
                { 0, 518 }, { 0, 16 }, { 16, 0 } } },
        { "topOnTop",
            { { 0, 12 }, { 8, 4 }, { 49, 4 }, { 53, 0 }, { 380, 0 }, { 390, 10 }, { 390, 506 }, { 374, 522 },
                { 16, 522 }, { 0, 506 }, { 0, 12 } } },
        { "rightSide",
            { { 10, 0 }, { 380, 0 }, { 390, 10 }, { 390, 469 }, { 386, 473 }, { 386, 522 }, { 10, 522 },
                { 0, 512 }, { 0, 10 }, { 10, 0 } } },
        { "leftSide",
            { { 4, 0 }, { 380, 0 }, { 390, 10 }, { 390, 512 }, { 380, 522 }, { 10, 522 }, { 0, 512 },
                { 0, 53 }, { 4, 49 }, { 4, 0 } } },
        { "topR",
            { { 10, 0 }, { 337, 0 }, { 341, 4 }, { 382, 4 }, { 390, 12 }, { 390, 506 }, { 374, 522 },
                { 16, 522 }, { 0, 506 }, { 0, 10 }, { 10, 0 } } },
    };
    for (const auto& c : cases) {
        const auto corner = StartMenuLocation { QString::fromLatin1(c.location) }.notchCorner();
        EXPECT_EQ(vertices(StartMenuShapes::outerShape(corner, panel)), c.points) << c.location;
    }
}

TEST(StartMenuShapes, UnknownLocationsAreARoundedRectangleWithoutCutOut)
{
    // "bottom" is only the beginning of a notched name such as "bottomL", so a partial match must
    // not pick a corner.
    for (const auto* location : { "leftAlt", "bottom", "" }) {
        const auto corner = StartMenuLocation { QString::fromLatin1(location) }.notchCorner();
        EXPECT_EQ(corner, NotchCorner::none) << location;
        EXPECT_EQ(vertices(StartMenuShapes::outerShape(corner, panel)),
            (QList<QPointF> { { 10, 0 }, { 380, 0 }, { 390, 10 }, { 390, 512 }, { 380, 522 }, { 10, 522 },
                { 0, 512 }, { 0, 10 }, { 10, 0 } }))
            << location;
        EXPECT_TRUE(StartMenuShapes::notchCutoutShape(corner, panel).isEmpty()) << location;
    }
}

TEST(StartMenuShapes, TheCutOutCoversTheStripInFrontOfTheNotch)
{
    const auto bottomLeft = StartMenuShapes::notchCutoutShape(NotchCorner::bottomLeft, panel);
    EXPECT_EQ(vertices(bottomLeft),
        (QList<QPointF> { { 0, 518 }, { 49, 518 }, { 53, 522 }, { 0, 522 }, { 0, 518 } }));
    // The point lies between y 518 and 522, inside the strip: the cut-out has to contain it and
    // the outline has to leave it out.
    EXPECT_TRUE(bottomLeft.contains(QPointF(20, 520)));
    EXPECT_FALSE(StartMenuShapes::outerShape(NotchCorner::bottomLeft, panel).contains(QPointF(20, 520)));
    EXPECT_EQ(vertices(StartMenuShapes::notchCutoutShape(NotchCorner::rightSide, panel)),
        (QList<QPointF> { { 390, 522 }, { 386, 522 }, { 386, 473 }, { 390, 469 }, { 390, 522 } }));
}

TEST(StartMenuShapes, ANarrowRectangleGetsAStepAsWideAsItself)
{
    // A width of 30 is less than the usual step of 53, so the step is held to 30 and its slope
    // shrinks to nothing. Two corners of 16 do not fit either, so the top edge runs back from x 16
    // to 30 - 16 = 14.
    const QRectF narrow(0, 0, 30, 100);
    EXPECT_EQ(vertices(StartMenuShapes::outerShape(NotchCorner::bottomLeft, narrow)),
        (QList<QPointF> { { 16, 0 }, { 14, 0 }, { 30, 16 }, { 30, 93 }, { 23, 100 }, { 30, 100 }, { 30, 96 },
            { 0, 96 }, { 0, 16 }, { 16, 0 } }));
    // The cut-out measures against the longer side, held to the width.
    EXPECT_EQ(vertices(StartMenuShapes::notchCutoutShape(NotchCorner::bottomLeft, narrow)),
        (QList<QPointF> { { 0, 96 }, { 30, 96 }, { 30, 100 }, { 0, 100 }, { 0, 96 } }));
}

} // namespace
} // namespace deze::test

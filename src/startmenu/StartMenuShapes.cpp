/*
 * Builds two matching paths for a notched, rounded rectangle: the outline, walked clockwise from
 * the top left, and the strip the notch takes away. Given the same rectangle, large enough for the
 * full notch, both draw the strip's end curve through the same three points, so the two edges
 * coincide. Lengths pass through upTo first, which shortens the notch on a small rectangle.
 * Coordinates are Qt's, with y growing downwards.
 */
#include "startmenu/StartMenuShapes.h"

#include <algorithm>

namespace deze::startmenu {

namespace {

// The brace lists in radiiFor fill these by position, clockwise from the top left, so reordering
// the fields would move the corners.
struct Radii {
    double topLeft, topRight, bottomRight, bottomLeft; // 0 where the notch replaces the corner
};

// With a top or bottom notch, the opposite edge gets 16 and the other corner on the notch's edge
// gets 10 at the top or 7 at the bottom; otherwise each rounded corner gets 10.
Radii radiiFor(NotchCorner corner)
{
    switch (corner) {
    case NotchCorner::bottomLeft:
        return { 16, 16, 7, 0 };
    case NotchCorner::bottomRight:
        return { 16, 16, 0, 7 };
    case NotchCorner::topLeft:
        return { 0, 10, 16, 16 };
    case NotchCorner::topRight:
        return { 10, 0, 16, 16 };
    case NotchCorner::leftSide:
        return { 0, 10, 10, 10 };
    case NotchCorner::rightSide:
        return { 10, 10, 0, 10 };
    case NotchCorner::none:
        break;
    }
    return { 10, 10, 10, 10 };
}

// Written as "less than", so a length that is not a number takes the limit.
double upTo(double value, double limit)
{
    return value < limit ? value : limit;
}

} // namespace

QPainterPath StartMenuShapes::outerShape(NotchCorner corner, const QRectF& rect)
{
    const double minX = rect.left(), minY = rect.top(), maxX = rect.right(), maxY = rect.bottom();
    // The step runs straight as far as a and its curve ends at b. A width of 300 gives 49 and 53,
    // a width of 50 gives 49 and 50, and a width of 40 gives 40 for both, which flattens the curve
    // into a straight edge.
    const double a = upTo(rect.width(), 49), b = upTo(rect.width(), 53), n = upTo(rect.height(), 4);
    const Radii r = radiiFor(corner);
    using C = NotchCorner;
    QPainterPath path;

    if (corner == C::topLeft) {
        // A top notch rounds the step's outer corner by 8, so with a height of 4 or more the path
        // starts 12 below the top; the left edge has to come back to this same point.
        path.moveTo(minX, minY + n + 8);
        path.quadTo(minX, minY + n, minX + 8, minY + n);
        path.lineTo(minX + a, minY + n);
        path.quadTo(minX + b, minY + n, minX + b, minY);
    } else if (corner == C::leftSide) {
        path.moveTo(minX + n, minY);
    } else {
        path.moveTo(minX + r.topLeft, minY);
    }

    if (corner == C::topRight) {
        path.lineTo(maxX - b, minY);
        path.quadTo(maxX - b, minY + n, maxX - a, minY + n);
        path.lineTo(maxX - 8, minY + n);
        path.quadTo(maxX, minY + n, maxX, minY + n + 8);
    } else {
        path.lineTo(maxX - r.topRight, minY);
        if (r.topRight > 0)
            path.quadTo(maxX, minY, maxX, minY + r.topRight);
        else
            path.lineTo(maxX, minY);
    }

    if (corner == C::bottomRight) {
        path.lineTo(maxX, maxY - n);
        path.lineTo(maxX - a, maxY - n);
        path.quadTo(maxX - b, maxY - n, maxX - b, maxY);
    } else if (corner == C::rightSide) {
        // A side notch lies along the edge: this one is measured up from the bottom right, the
        // left one down from the top left.
        path.lineTo(maxX, maxY - b);
        path.quadTo(maxX - n, maxY - b, maxX - n, maxY - a);
        path.lineTo(maxX - n, maxY);
    } else {
        path.lineTo(maxX, maxY - r.bottomRight);
        if (r.bottomRight > 0)
            path.quadTo(maxX, maxY, maxX - r.bottomRight, maxY);
        else
            path.lineTo(maxX, maxY);
    }

    if (corner == C::bottomLeft) {
        path.lineTo(minX + b, maxY);
        path.quadTo(minX + b, maxY - n, minX + a, maxY - n);
        path.lineTo(minX, maxY - n);
    } else {
        path.lineTo(minX + r.bottomLeft, maxY);
        if (r.bottomLeft > 0)
            path.quadTo(minX, maxY, minX, maxY - r.bottomLeft);
        else
            path.lineTo(minX, maxY);
    }

    if (corner == C::topLeft) {
        path.lineTo(minX, minY + n + 8);
    } else if (corner == C::leftSide) {
        path.lineTo(minX, minY + b);
        path.quadTo(minX + n, minY + b, minX + n, minY + a);
        path.lineTo(minX + n, minY);
    } else {
        path.lineTo(minX, minY + r.topLeft);
        if (r.topLeft > 0)
            path.quadTo(minX, minY, minX + r.topLeft, minY);
        else
            path.lineTo(minX, minY);
    }
    path.closeSubpath();
    return path;
}

QPainterPath StartMenuShapes::notchCutoutShape(NotchCorner corner, const QRectF& rect)
{
    const double minX = rect.left(), minY = rect.top(), maxX = rect.right(), maxY = rect.bottom();
    const double W = rect.width(), H = rect.height();
    const double m = std::max(W, H);
    const double a = upTo(m, 49), b = upTo(m, 53);
    // A rectangle 51 wide and 300 high gets a = 49 and b = 53 from its longer side; along the top
    // or bottom they become 49 and 51, while a side strip keeps 49 and 53.
    const double aw = std::min(a, W), bw = std::min(b, W);
    QPainterPath path;
    switch (corner) {
    case NotchCorner::bottomLeft:
        path.moveTo(minX, maxY - 4);
        path.lineTo(minX + aw, maxY - 4);
        path.quadTo(minX + bw, maxY - 4, minX + bw, maxY);
        path.lineTo(minX, maxY);
        break;
    case NotchCorner::bottomRight:
        path.moveTo(maxX, maxY - 4);
        path.lineTo(maxX - aw, maxY - 4);
        path.quadTo(maxX - bw, maxY - 4, maxX - bw, maxY);
        path.lineTo(maxX, maxY);
        break;
    case NotchCorner::topLeft:
        path.moveTo(minX, minY);
        path.lineTo(minX + bw, minY);
        path.quadTo(minX + bw, minY + 4, minX + aw, minY + 4);
        path.lineTo(minX, minY + 4);
        break;
    case NotchCorner::topRight:
        path.moveTo(maxX, minY);
        path.lineTo(maxX - bw, minY);
        path.quadTo(maxX - bw, minY + 4, maxX - aw, minY + 4);
        path.lineTo(maxX, minY + 4);
        break;
    case NotchCorner::leftSide: {
        // The straight part d never passes the end c, so the curve cannot turn back: a height of
        // 30 gives 30 for both and a square end.
        const double c = std::min(b, H), d = std::min(a, c);
        path.moveTo(minX, minY);
        path.lineTo(minX + 4, minY);
        path.lineTo(minX + 4, minY + d);
        path.quadTo(minX + 4, minY + c, minX, minY + c);
        break;
    }
    case NotchCorner::rightSide: {
        const double c = std::min(b, H), d = std::min(a, c);
        path.moveTo(maxX, maxY);
        path.lineTo(maxX - 4, maxY);
        path.lineTo(maxX - 4, maxY - d);
        path.quadTo(maxX - 4, maxY - c, maxX, maxY - c);
        break;
    }
    case NotchCorner::none:
        // With no notch the path stays empty, so there is nothing to erase.
        return path;
    }
    path.closeSubpath();
    return path;
}

} // namespace deze::startmenu

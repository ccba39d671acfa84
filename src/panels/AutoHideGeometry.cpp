/*
 * Answers where the pointer stands relative to panels and screen edges, from the arguments alone
 * and with no state kept. With y growing upwards, QRectF's top() is the lower edge and bottom()
 * the upper one, so the code reads the opposite of what those names suggest. Edge lines are tested
 * with both ends included, through within; panel bodies are half-open, through contains.
 */
#include "panels/AutoHideGeometry.h"

#include "shell/TaskbarLocation.h"

#include <algorithm>

namespace deze::panels::autohide {

namespace {
bool within(double v, double low, double high)
{
    return v >= low && v <= high;
}

// Half-open like the window system's own rectangle test, so a point on the top or right line
// belongs to the neighbour.
bool contains(const QRectF& r, QPointF p)
{
    return p.x() >= r.left() && p.x() < r.right() && p.y() >= r.top() && p.y() < r.bottom();
}

// A top panel's body: under a menu bar without its top `exclusion` points; without one whole,
// with the screen's edge line above it (the pointer cannot pass the edge, it rests on it).
bool insideTopPanel(const QRectF& P, QPointF p, double exclusion, TopEdge top)
{
    if (top == TopEdge::Free)
        return contains(QRectF(P.x(), P.y(), P.width(), P.height() + edgeLine), p);
    // A panel 40 high keeps its lowest 25 points with an exclusion of 15 and 6 with 34. One
    // thinner than the exclusion becomes empty and contains nothing.
    return contains(QRectF(P.x(), P.y(), P.width(), std::max(P.height() - exclusion, 0.0)), p);
}
} // namespace

bool pointerAtRevealEdge(QStringView location, const QList<PanelPlace>& panels, QPointF p)
{
    for (const PanelPlace& place : panels) {
        const QRectF& P = place.frame;
        const double minX = P.left(), maxX = P.right(), minY = P.top(), maxY = P.bottom();
        bool at = false;
        // The right side is tested before the general side test, whose branch looks at the left
        // edge.
        if (location == shell::location::rightSide)
            at = within(p.x(), maxX - edgeLine, maxX) && within(p.y(), minY, maxY);
        else if (shell::isSideTaskbarLocation(location))
            at = within(p.x(), minX, minX + edgeLine) && within(p.y(), minY, maxY);
        else if (shell::isTopTaskbarLocation(location)) {
            // An empty screen rectangle falls back to the panel's own frame. For a screen whose
            // upper edge is at 900, the band runs from 899 to 901, while x must still lie within
            // the panel.
            const QRectF S = place.screen.isEmpty() ? P : place.screen;
            at = within(p.y(), S.bottom() - edgeLine, S.bottom() + edgeLine) && within(p.x(), minX, maxX);
        } else
            at = within(p.y(), minY, minY + edgeLine) && within(p.x(), minX, maxX);
        if (at)
            return true;
    }
    return false;
}

bool pointerAtScreenEdge(QStringView location, const QRectF& F, QPointF p)
{
    if (location == shell::location::rightSide)
        return within(p.x(), F.right() - edgeLine, F.right()) && within(p.y(), F.top(), F.bottom());
    if (shell::isSideTaskbarLocation(location))
        return within(p.x(), F.left(), F.left() + edgeLine) && within(p.y(), F.top(), F.bottom());
    if (shell::isTopTaskbarLocation(location))
        return within(p.x(), F.left(), F.right())
            && within(p.y(), F.bottom() - edgeLine, F.bottom() + edgeLine);
    return within(p.x(), F.left(), F.right()) && within(p.y(), F.top(), F.top() + edgeLine);
}

bool pointerInsidePanel(
    QStringView location, const QRectF& P, QPointF p, const OverflowZone& overflow, TopEdge top)
{
    if (shell::isSideTaskbarLocation(location))
        return contains(P, p);
    if (shell::isTopTaskbarLocation(location))
        return insideTopPanel(P, p, topExclusion, top);
    // The lowest 40 points count across the full width, whatever the overflow rows do.
    if (contains(QRectF(P.x(), P.y(), P.width(), mainRevealZone), p))
        return true;
    // With two or more visible rows the zone is a quarter of the panel's height: 200 gives 50,
    // which is 10 above the main zone. Otherwise it equals the main zone and adds nothing.
    const double zone = overflow.rowCount >= 2 && overflow.rowsVisible ? 0.25 * P.height() : mainRevealZone;
    // A left edge of 0 makes the reach the whole width, so the rest is 0 and the rectangle
    // contains no point.
    const double reach = overflow.leftEdge > 0 ? std::min(overflow.leftEdge, P.width()) : P.width();
    const double rest = std::max(P.width() - reach, 0.0);
    // The strip is mirrored for bottomR. With a reach of 900 in a panel 1200 wide, it covers 0 to
    // 300 there and 900 to 1200 otherwise, measured from the panel's left edge.
    const QRectF zoneRect = location == shell::location::bottomR ? QRectF(P.x(), P.y(), rest, zone)
                                                                 : QRectF(P.x() + reach, P.y(), rest, zone);
    return contains(zoneRect, p);
}

bool pointerOverTopTaskbarBody(const QRectF& P, QPointF p, TopEdge top)
{
    return insideTopPanel(P, p, topRehideExclusion, top);
}

} // namespace deze::panels::autohide

/*
 * Computes where taskbar panels, their edge and corner triggers and the Start Menu anchor lie,
 * from a location name and the screen's frames. The functions keep no state, except that
 * OverflowGeometryCache remembers one result of computeOverflowGeometry. The top buffer runs
 * through several of them: it thickens a new panel and moves the edge the panel hangs from.
 */
#include "panels/PanelGeometry.h"

#include "shell/TaskbarLocation.h"

#include <algorithm>

namespace deze::panels {

using namespace geometry;

// With y growing upwards, y + height is a rectangle's top edge.
namespace {
double maxY(const QRectF& r)
{
    return r.y() + r.height();
}
double maxX(const QRectF& r)
{
    return r.x() + r.width();
}
} // namespace

double topTaskbarEdge(QStringView location, const ScreenFrames& screen, bool showsTopBuffer)
{
    if (location == shell::location::topOnTop || location == shell::location::topOnTopR || showsTopBuffer)
        return maxY(screen.frame);
    return maxY(screen.visibleFrame);
}

QRectF taskbarPanelFrame(QStringView location, double thickness, const ScreenFrames& screen, bool buffer)
{
    const QRectF& f = screen.frame;
    // Rows past the screen's far edge cannot be seen, and a window reaching over it only costs
    // its image (and shows on a screen beside this one): the panel ends at that edge.
    if (location == shell::location::leftAlt)
        return { f.x(), f.y(), leftAltWidth, f.height() };
    if (location == shell::location::rightSide) {
        // Thickness is limited before x is worked out, so the right side stays on the screen edge:
        // 34 on a screen from 0 to 1440 starts at 1406.
        const double t = std::min(thickness, f.width());
        return { maxX(f) - t, f.y(), t, f.height() };
    }
    if (location == shell::location::leftSide)
        return { f.x(), f.y(), std::min(thickness, f.width()), f.height() };
    if (shell::isTopStyleLocation(location)) {
        const double edge = topTaskbarEdge(location, screen, buffer);
        // The limit is the room below the hanging edge, which may lie under the menu bar, not the
        // screen height. With that edge at 875, a thickness of 34 gives y = 841.
        const double t = std::min(thickness, edge - f.y());
        return { f.x(), edge - t, f.width(), t };
    }
    return { f.x(), f.y(), f.width(), std::min(thickness, f.height()) };
}

bool showsTopBuffer(QStringView location, bool menuBarHidden)
{
    return shell::isTopStyleLocation(location) && location != shell::location::topOnTop
        && location != shell::location::topOnTopR && menuBarHidden;
}

double topBufferExtra(QStringView location, bool menuBarHidden)
{
    return showsTopBuffer(location, menuBarHidden) ? topBuffer : 0.0;
}

double initialPanelThickness(QStringView location, bool menuBarHidden)
{
    return barThickness + topBufferExtra(location, menuBarHidden);
}

QRectF edgeTriggerFrame(QStringView location, const QRectF& f)
{
    // At the right and top the strip's own width is taken off the edge, so it lies inside the
    // frame: a top edge at 900 gives y = 899.
    if (shell::isSideTaskbarLocation(location))
        return { location == shell::location::rightSide ? maxX(f) - edgeStrip : f.x(), f.y(), edgeStrip,
            f.height() };
    return { f.x(), shell::isTopStyleLocation(location) ? maxY(f) - edgeStrip : f.y(), f.width(), edgeStrip };
}

QRectF topLeftCornerFrame(const QRectF& f)
{
    return { f.x(), maxY(f) - topLeftCorner, topLeftCorner, topLeftCorner };
}

QRectF topRightCornerFrame(const QRectF& f)
{
    return { maxX(f) - topRightCorner, maxY(f) - topRightCorner, topRightCorner, topRightCorner };
}

int taskbarPanelLevel(QStringView location, bool fullScreenSpaceIsCurrent)
{
    // The order of the tests matters: full screen beats every location, and the top-on-top
    // locations come before the general top test, so they get the status bar level whatever that
    // test says of them.
    if (fullScreenSpaceIsCurrent)
        return level::overFullScreen;
    if (location == shell::location::topOnTop || location == shell::location::topOnTopR)
        return level::taskbarStatusBar;
    if (location == shell::location::leftAlt)
        return level::taskbarSide;
    if (shell::isTopTaskbarLocation(location))
        return level::taskbarTop;
    if (location == shell::location::leftSide || location == shell::location::rightSide)
        return level::taskbarSide;
    return level::taskbarStatusBar;
}

QRectF startButtonAnchor(QStringView location, const QRectF& p, const QRectF& buttonOnScreen)
{
    if (location == shell::location::rightSide)
        return { p.x(), p.y(), 34, 50 };
    // The anchor begins at the panel's right edge, so it lies beside the panel and not on it.
    if (location == shell::location::leftSide)
        return { maxX(p), p.y(), 34, 50 };
    if (location == shell::location::leftAlt)
        return { p.x(), maxY(p) - 34, 50, 34 };
    return buttonOnScreen;
}

// Each further row adds its own height less the overlap; row heights shrink by 2 a row down to 28.
// For rowCount 3, tuck 10 and overlap 4, the step is 6 and collapsedHeight 46; expanded is 34 + 30
// + 28 = 92, and auto-hide adds 20 for a normalHeight of 112.
OverflowGeometry computeOverflowGeometry(
    int rowCount, double tuck, double overlap, bool autoHideOverflow, bool rowsExpanded)
{
    const int extra = rowCount - 1;
    const int overflowCount = std::max(extra, 0);
    const double step = std::max(tuck - overlap, 1.0);
    double expanded = barThickness;
    double allowance = 0;
    if (extra >= 1) {
        for (int n = 0; n < extra; ++n)
            expanded += std::max(barThickness - 2.0 * n, 28.0) - overlap;
        allowance = autoHideOverflowAllowance;
    }
    OverflowGeometry result;
    result.collapsedHeight = step * overflowCount + barThickness;
    if (autoHideOverflow)
        result.normalHeight = expanded + allowance;
    else
        result.normalHeight = rowsExpanded ? expanded : result.collapsedHeight;
    // Only normalHeight has this floor: without overflow rows collapsedHeight stays 34 while
    // normalHeight becomes 39.
    result.normalHeight = std::max(result.normalHeight, smallestNormalHeight);
    return result;
}

OverflowGeometry OverflowGeometryCache::get(
    int rowCount, double tuck, double overlap, bool autoHideOverflow, bool rowsExpanded)
{
    // Row counts of 1 and below share a key because they give the same result. Every input of the
    // computation must be part of the key, or a change to it would return the old value.
    const GeometryKey key { std::max(rowCount - 1, 0), tuck, overlap, autoHideOverflow, rowsExpanded };
    if (key_ == key && value_)
        return *value_;
    ++computations_;
    key_ = key;
    value_ = computeOverflowGeometry(rowCount, tuck, overlap, autoHideOverflow, rowsExpanded);
    return *value_;
}

} // namespace deze::panels

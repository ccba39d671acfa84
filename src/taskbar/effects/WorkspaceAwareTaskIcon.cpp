/*
 * Derives the badge and its plate from the icon's edge length; everything scales with it except
 * the plate radius, which never drops below 1.
 */
#include "taskbar/effects/WorkspaceAwareTaskIcon.h"

#include <algorithm>

namespace deze {

WorkspaceBadgeGeometry workspaceBadgeGeometry(double size)
{
    const double b = 0.4 * size;
    WorkspaceBadgeGeometry g;
    g.badge = QRectF(size - b, size - b, b, b);
    const double w = 0.66 * b;
    const double h = 0.46 * b;
    // For size 50 the badge is 20 wide and the plate's centre sits 1.6 above the badge's.
    const QPointF centre = g.badge.center() - QPointF(0, 0.08 * b);
    g.plate = QRectF(centre.x() - w / 2, centre.y() - h / 2, w, h);
    g.plateRadius = std::max(0.08 * b, 1.0);
    return g;
}

} // namespace deze

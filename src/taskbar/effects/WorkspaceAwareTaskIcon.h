#pragma once

#include <QRectF>

namespace deze {

// Where a task icon's desktop badge sits: the lower trailing 40 % of the icon, a dark plate
// under the "desktopcomputer" symbol.
struct WorkspaceBadgeGeometry {
    QRectF badge; // in the icon's square, origin at its top-left
    QRectF plate;
    double plateRadius = 0;
};

WorkspaceBadgeGeometry workspaceBadgeGeometry(double size);

} // namespace deze

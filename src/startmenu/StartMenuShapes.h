#pragma once

#include "startmenu/StartMenuLocation.h"

#include <QPainterPath>
#include <QRectF>

namespace deze::startmenu {

// The Start Menu's outline for a taskbar location: rounded corners, and at the corner nearest the
// start button a step 4 deep and 49 long that ends in a soft curve. The cut-out is the strip the
// step leaves out, erased from the background. Straight lines and quadratic curves only; a
// rounded corner's control point is the rectangle's corner.
class StartMenuShapes {
public:
    static QPainterPath outerShape(NotchCorner corner, const QRectF& rect);
    static QPainterPath notchCutoutShape(NotchCorner corner, const QRectF& rect);
};

} // namespace deze::startmenu

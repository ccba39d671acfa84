#pragma once

#include "model/TaskRecords.h"

#include <QColor>
#include <QList>
#include <QRectF>
#include <QString>

#include <optional>

namespace deze {

class AppModel;

// "#RRGGBB" as a colour; anything else light grey (#D3D3D3).
QColor colorFromHex(const QString& text);

// The areas whose icons may tilt, each with its own switch "tiltIcons" + name.
enum class TiltIconsArea { taskbar, startMenu, quicklyLaunch, workspaces, zoom, swell };
QString areaName(TiltIconsArea area);
// The area's own switch, "tiltIcons" + its name.
bool tiltIconsAreaOn(const AppModel& model, TiltIconsArea area);

// The tilt of an area's icons in degrees, from the model's settings; 0 when it does not tilt.
double tiltIconsAngle(const AppModel& model, TiltIconsArea area);

// The rotation that the icon tilt gives a view of an area: that angle, negated right-to-left.
double iconTiltRotation(const AppModel& model, TiltIconsArea area, bool rightToLeft);

// Places the side taskbar's items top-down inside `bounds`, in reverse order for a top edge.
// `heights` are the items' fitting heights for the bounds' width; the result follows the items'
// own order.
QList<QRectF> placeVerticalSubviews(
    const QRectF& bounds, const QList<double>& heights, bool topEdge, double spacing);

// Stretch-to-fit: the slot widths that fill `available`, or the widths unchanged.
QList<double> stretchedTaskWidths(
    const QList<double>& widths, const QList<TaskbarEntry>& entries, double available);

// Taskbar location classes.
bool isTopLocation(const QString& location); // "topL", "topR", "topOnTop", "topOnTopR"
bool isSideLocation(const QString& location); // "leftSide", "rightSide", "leftAlt"
bool isRightAnchoredLocation(const QString& location); // "topR", "topOnTopR", "bottomR"

} // namespace deze

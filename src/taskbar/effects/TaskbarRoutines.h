#pragma once

#include "model/TaskRecords.h"

#include <QColor>
#include <QList>
#include <QRectF>
#include <QString>

#include <optional>

namespace deze {

class AppModel;

// The tab-colour names the colour menus pass; "Default" means no colour.
enum class LiveTabColor { defaultColor, red, orange, yellow, green, blue, purple, gray };

// Exact, case-sensitive match of the raw names; nothing for any other text.
std::optional<LiveTabColor> liveTabColorFromRawValue(const QString& raw);
QString rawValue(LiveTabColor color);
// The system colour of a case; nothing for the default.
std::optional<QColor> color(LiveTabColor color);

// A colour name (a tab-colour name or "Custom:#RRGGBB") as a colour; nothing for "Default",
// an absent name or anything unreadable.
std::optional<QColor> colorForTabColorName(const std::optional<QString>& name);

// "#RRGGBB" in upper case; alpha ignored; "#D3D3D3" for a colour with no sRGB form.
QString hexStringFromColor(const QColor& color);

// "#RRGGBB" as a colour; anything else light grey (#D3D3D3).
QColor colorFromHex(const QString& text);

// A stored text colour: trimmed, "Custom:" dropped, upper-cased; not "#" and six hex digits
// gives black. Alpha from "textItemOpacity".
QColor textItemColor(const QString& stored, double textItemOpacity);

// The areas whose icons may tilt, each with its own switch "tiltIcons" + name.
enum class TiltIconsArea { taskbar, startMenu, quicklyLaunch, workspaces, zoom, swell };
QString areaName(TiltIconsArea area);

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

#pragma once

#include "taskbar/magnification/MagnificationOptions.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QTransform>

#include <optional>

namespace deze {

// The numbers of one magnification pass. Every length is in screen points with the origin at the
// bottom left and y growing upwards.
struct SwellCandidateGeometry {
    QRectF frame; // the item on screen
    QRectF visualFrame; // its visible, magnified part on screen
    QString mode; // "Swell", "Zoom" or anything else (takes no part)
    MagnificationProfile profile;
    QString location;
};

// "leftSide", "rightSide" and "leftAlt" run vertically; every other location horizontally.
bool isVerticalTaskbar(const QString& location);

// The "Zoom" item under the pointer: the nearest centre among the frames grown by their hover
// margin; the earlier one on a tie.
std::optional<qsizetype> zoomTarget(const QList<SwellCandidateGeometry>& candidates, QPointF pointer);

// The room the overlay panels leave on each side of the taskbar: at least 36 points.
double largestLift(const QList<SwellCandidateGeometry>& candidates);

// The scale of one item, or nothing when it takes no part (at most 1.005 included).
std::optional<double> swellScale(const SwellCandidateGeometry& candidate, QPointF pointer, bool isZoomTarget);

// The overlay panel's frame around the taskbar window's frame.
QRectF overlayPanelFrame(const QRectF& window, bool vertical, double lift);

// The point of a copy that stays fixed as it grows: the edge that faces the screen edge.
QPointF copyAnchor(const QString& location);

// Where the anchor of an unscaled copy lies inside the panel, so it covers its item exactly.
QPointF copyPosition(const QRectF& visualFrame, const QRectF& panelFrame, QPointF anchor);

// The tilt of a copy in radians: `tiltDegrees` is the Zoom or Swell area's tilt angle.
double copyTiltAngle(double tiltDegrees, bool hasRender, bool flippedX);

// The copy's transform about its anchor (layer coordinates, y up): scale (sx, sy), and a tilt
// about the copy's own centre applied before the scale.
QTransform copyTransform(double sx, double sy, double tilt, QPointF anchor, QSizeF bounds);

} // namespace deze

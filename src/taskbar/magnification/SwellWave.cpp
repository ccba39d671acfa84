/*
 * Works out which items grow under the pointer, by how much, and where their copies sit.
 * `zoomTarget` picks at most one Zoom item, and its answer goes into `swellScale` as
 * `isZoomTarget`; Swell items are judged each on their own distance. The panel, anchor and
 * transform functions then place a copy so that it grows away from the screen edge.
 */
#include "taskbar/magnification/SwellWave.h"

#include <cmath>
#include <numbers>

using namespace Qt::StringLiterals;

namespace deze {

bool isVerticalTaskbar(const QString& location)
{
    return location == u"leftSide"_s || location == u"rightSide"_s || location == u"leftAlt"_s;
}

std::optional<qsizetype> zoomTarget(const QList<SwellCandidateGeometry>& candidates, QPointF pointer)
{
    std::optional<qsizetype> best;
    double bestDistance = 0;
    for (qsizetype i = 0; i < candidates.size(); ++i) {
        const auto& c = candidates[i];
        if (c.mode != u"Zoom"_s)
            continue;
        const double m = c.profile.width;
        // The margin only widens the area that catches the pointer; grown neighbours may overlap,
        // and the distance to the centre decides between them.
        const QRectF grown = c.frame.adjusted(-m, -m, m, m);
        // Closed on every side, as a frame's containment of a point on its edge.
        if (pointer.x() < grown.left() || pointer.x() > grown.right() || pointer.y() < grown.top()
            || pointer.y() > grown.bottom())
            continue;
        const QPointF d = pointer - c.frame.center();
        const double distance = std::hypot(d.x(), d.y());
        if (!best || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

double largestLift(const QList<SwellCandidateGeometry>& candidates)
{
    // A 100-point item at 50% needs 50 points; a 48-point one at 30% needs 14.4, so the 36 stands.
    double lift = 36.0;
    for (const auto& c : candidates)
        lift = std::max(
            lift, std::max(c.visualFrame.width(), c.visualFrame.height()) * c.profile.amount / 100.0);
    return lift;
}

std::optional<double> swellScale(const SwellCandidateGeometry& c, QPointF pointer, bool isZoomTarget)
{
    double s = 0;
    if (c.mode == u"Zoom"_s) {
        if (!isZoomTarget)
            return std::nullopt;
        s = 1.0 + c.profile.amount / 100.0;
    } else if (c.mode == u"Swell"_s) {
        const QPointF mid = c.frame.center();
        const bool vertical = isVerticalTaskbar(c.location);
        const double along = vertical ? std::abs(pointer.y() - mid.y()) : std::abs(pointer.x() - mid.x());
        const double across = vertical ? pointer.x() - mid.x() : pointer.y() - mid.y();
        // The floor also keeps the division by `reach` below away from zero.
        const double reach = std::max(c.profile.width, 25.0);
        if (along >= reach || std::abs(across) >= 60.0)
            return std::nullopt;
        // A squared cosine falls smoothly from 1 at the centre to 0 at `reach`. With amount 30,
        // reach 100 and the pointer 50 along, wave² is 0.5 and the scale 1.15; 30 points across
        // halves the gain to 1.075.
        const double wave = std::cos(along / reach * std::numbers::pi / 2.0);
        s = 1.0 + c.profile.amount / 100.0 * wave * wave * std::max(0.0, 1.0 - std::abs(across) / 60.0);
    } else {
        return std::nullopt;
    }
    if (s <= 1.005)
        return std::nullopt;
    return s;
}

QRectF overlayPanelFrame(const QRectF& w, bool vertical, double lift)
{
    // Room is added only across the bar, on both sides, so the panel keeps the window's length.
    if (vertical)
        return { w.left() - lift, w.top(), w.width() + 2 * lift, w.height() };
    return { w.left(), w.top() - lift, w.width(), w.height() + 2 * lift };
}

QPointF copyAnchor(const QString& location)
{
    if (isVerticalTaskbar(location))
        return { location == u"rightSide"_s ? 1.0 : 0.0, 0.5 };
    // With y growing upwards, 0 is the bottom edge and 1 the top one.
    return { 0.5, location.startsWith(u"top"_s) ? 1.0 : 0.0 };
}

QPointF copyPosition(const QRectF& visualFrame, const QRectF& panelFrame, QPointF anchor)
{
    // A frame 40 wide at 100, in a panel at 20 with anchor 0.5, gives 80 + 20 = 100.
    return { visualFrame.left() - panelFrame.left() + anchor.x() * visualFrame.width(),
        visualFrame.top() - panelFrame.top() + anchor.y() * visualFrame.height() };
}

double copyTiltAngle(double tiltDegrees, bool hasRender, bool flippedX)
{
    if (hasRender)
        return 0.0;
    const double a = -tiltDegrees * std::numbers::pi / 180.0;
    return flippedX ? -a : a;
}

QTransform copyTransform(double sx, double sy, double tilt, QPointF anchor, QSizeF bounds)
{
    const QTransform scale = QTransform::fromScale(sx, sy);
    if (tilt == 0.0)
        return scale;
    // The offset from the anchor to the centre: anchor (0.5, 0) on a 40 × 40 copy gives (0, 20).
    const double dx = (0.5 - anchor.x()) * bounds.width();
    const double dy = (0.5 - anchor.y()) * bounds.height();
    QTransform rotate;
    rotate.rotateRadians(tilt);
    return QTransform::fromTranslate(-dx, -dy) * rotate * QTransform::fromTranslate(dx, dy) * scale;
}

} // namespace deze

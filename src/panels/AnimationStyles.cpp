/*
 * Holds the lists of animation names and choices, looks up each type's tuning, and turns curve
 * names and Scale + Fade settings into numbers, easing curves and geometry. Both Scale + Fade
 * functions read the tuning record for scaleFade and the shared settings on each call, so edits
 * show in the next result. They share anchorFactor and travelOf, which keeps the taskbar and the
 * menu moving by the same rules.
 */
#include "panels/AnimationStyles.h"

#include "model/AppModel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace deze::panels::animation {

using namespace Qt::StringLiterals;

const QStringList& typeNames()
{
    static const QStringList names { linearFade, easeFade, easeOutFade, easeInOut, scaleFade, slideFade,
        slideOnly, instantHide, shortFadeSnap };
    return names;
}

const QStringList& scaleFadeTimingCurves()
{
    static const QStringList curves { u"Linear"_s, u"Ease-In"_s, u"Ease-Out"_s, u"Ease-In-Out"_s };
    return curves;
}

const QStringList& anchorChoices()
{
    static const QStringList anchors { u"Center"_s, u"Left"_s, u"Right"_s };
    return anchors;
}

const QStringList& travelChoices()
{
    static const QStringList travels { u"None"_s, u"Left"_s, u"Right"_s, u"Offset"_s };
    return travels;
}

AnimationTuning animationTuningForType(const AppModel& model, const QString& typeName)
{
    const AnimationTuningTable& table = model.animationTypeTuning();
    const auto it = table.constFind(typeName);
    // A stored record is taken whole and not merged with the built-in one.
    return it != table.cend() ? *it : defaultAnimationTuning(typeName);
}

AnimationTuning defaultAnimationTuning(const QString& typeName)
{
    return AnimationTuning::builtIn(typeName);
}

void restoreAnimationDefaults(AppModel& model)
{
    model.set(setting::scaleFadeTaskbarShrink, 0.39);
    model.set(setting::scaleFadeMenuInset, 3.0);
    model.set(setting::scaleFadePower, 2.5);
    model.set(setting::scaleFadeTiming, u"Ease-In-Out"_s);
    // With the table empty, animationTuningForType falls back to the built-in record for every
    // type.
    model.set(setting::animationTypeTuning, AnimationTuningTable());
}

// Expects v from 0 to 1 and does not clamp it; both ends stay fixed. For v = 0.25, "Ease-In" gives
// 0.0625, "Ease-Out" 0.4375 and the final cosine about 0.146.
double curveShape(QStringView curve, double v)
{
    if (curve == styleDefault || curve == "Linear"_L1)
        return v;
    if (curve == "Ease-In"_L1)
        return v * v;
    if (curve == "Ease-Out"_L1)
        return 1.0 - (1.0 - v) * (1.0 - v);
    return 0.5 - 0.5 * std::cos(std::numbers::pi * v);
}

QEasingCurve animationTimingFunction(QStringView curve)
{
    // The standard cubic Béziers of ease-in, ease-out and ease-in-out.
    const auto bezier = [](QPointF c1, QPointF c2) {
        QEasingCurve e(QEasingCurve::BezierSpline);
        e.addCubicBezierSegment(c1, c2, QPointF(1, 1));
        return e;
    };
    if (curve == "Linear"_L1)
        return QEasingCurve(QEasingCurve::Linear);
    if (curve == "Ease-In"_L1)
        return bezier({ 0.42, 0.0 }, { 1.0, 1.0 });
    if (curve == "Ease-Out"_L1)
        return bezier({ 0.0, 0.0 }, { 0.58, 1.0 });
    // "Style Default" ends up here as ease-in-out, whereas curveShape returns the progress
    // unchanged for it.
    return bezier({ 0.42, 0.0 }, { 0.58, 1.0 });
}

namespace {
double anchorFactor(const QString& anchor)
{
    if (anchor == "Left"_L1)
        return 0.0;
    if (anchor == "Right"_L1)
        return 1.0;
    return 0.5;
}

// The distance counts only for "Left" and "Right"; "Offset" takes both coordinates from the
// record, and other names give no movement.
QPointF travelOf(const AnimationTuning& t, double distance)
{
    if (t.travel == "Left"_L1)
        return { -distance, 0 };
    if (t.travel == "Right"_L1)
        return { distance, 0 };
    if (t.travel == "Offset"_L1)
        return { t.offsetX, t.offsetY };
    return {};
}
} // namespace

QTransform scaleFadeTaskbarTransform(
    const AppModel& model, double width, double height, QPointF anchor, double progress)
{
    const AnimationTuning t = animationTuningForType(model, QString(scaleFade));
    // With a shrink of 0.39 the scale falls from 1 at progress 0 to 0.61 at progress 1.
    const double s = 1.0 - progress * model.scaleFadeTaskbarShrink();
    const double sx = t.verticalOnly ? 1.0 : s;
    const double sy = s;
    const QPointF travel = travelOf(t, t.taskbarTravel);
    // For a width of 1000, scale 0.61, centre anchor and origin at x = 0, the horizontal shift is
    // 0.39 * 1000 * 0.5 = 195, which leaves equal gaps on both sides.
    const double fx = anchorFactor(t.anchor);
    // Scales about the point (fx, 0.5) of the bounds whatever the transform's own origin is.
    const double dx = (1.0 - sx) * width * (fx - anchor.x()) + travel.x() * progress;
    const double dy = (1.0 - sy) * height * (0.5 - anchor.y()) + travel.y() * progress;
    // The shift is applied after the scale, so dx and dy are in unscaled units.
    return QTransform(sx, 0, 0, sy, dx, dy);
}

QRectF scaleFadeMenuStartFrame(const AppModel& model, const QRectF& finalFrame)
{
    const AnimationTuning t = animationTuningForType(model, QString(scaleFade));
    const double inset = model.scaleFadeMenuInset();
    const double w = finalFrame.width();
    const double h = finalFrame.height();
    // The inset comes off both sides: 300 wide with an inset of 3 starts at 294. The floor of 1
    // keeps a large inset from giving a zero or negative size.
    const double startW = t.verticalOnly ? w : std::max(w - 2 * inset, 1.0);
    const double startH = std::max(h - 2 * inset, 1.0);
    const QPointF offset = travelOf(t, t.menuTravel);
    const double fx = anchorFactor(t.anchor);
    // The 6 points lost in that case move the left edge by 0, 3 or 6 for a left, centre or right
    // anchor. The travel is added in full, as this is the far end of the movement.
    return { finalFrame.x() + (w - startW) * fx + offset.x(),
        finalFrame.y() + (h - startH) * 0.5 + offset.y(), startW, startH };
}

} // namespace deze::panels::animation

/*
 * Places the Start Menu and its start-button area for a taskbar location, and picks the slide
 * direction and the easing for opening and closing it. Rectangles have y growing upwards, so in
 * place() bottom() is the upper edge of the screen and top() the lower one. Opening and closing
 * share styleCurve, which is used only when the style's tuning leaves the curve at its default.
 */
#include "panels/StartMenuPlacement.h"

#include "model/AppModel.h"
#include "panels/AnimationStyles.h"
#include "shell/TaskbarLocation.h"

namespace deze::panels::startmenu {

using namespace Qt::StringLiterals;
namespace loc = shell::location;
namespace anim = animation;

namespace {
bool rightAligned(QStringView l)
{
    return l == loc::bottomR || l == loc::topR || l == loc::topOnTopR;
}
} // namespace

Placement place(QStringView l, const QRectF& b, const QRectF& s, const QRectF& v, bool menuBarHidden)
{
    const double w = menuWidth;
    const bool right = rightAligned(l);
    const double alignedX = right ? s.right() - w : s.left();
    const double buttonX = right ? s.right() - 50 : s.left();
    Placement p;
    if (l == loc::rightSide) {
        p.contentSize = { w, 520 };
        p.startButtonFrame = b;
        // The menu stands left of a 34-point bar: with the screen's right edge at 1440, x is 1440
        // − 34 − 390 = 1016.
        p.origin = { s.right() - 34 - w, b.top() };
    } else if (l == loc::leftSide) {
        p.contentSize = { w, 524 };
        p.startButtonFrame = { b.right() - 34, b.bottom() - 50, 34, 50 };
        p.origin = { s.left() + 34, s.bottom() - 524 };
    } else if (l == loc::topOnTop || l == loc::topOnTopR) {
        // These two are handled before the general top-style branch because they measure from the
        // screen's upper edge whether or not the menu bar is hidden.
        p.contentSize = { w, 524 };
        p.startButtonFrame = { buttonX, s.bottom() - 34, 50, 34 };
        p.origin = { alignedX, s.bottom() - 34 - 524 };
    } else if (shell::isTopStyleLocation(l)) {
        p.contentSize = { w, 524 };
        p.startButtonFrame = { buttonX, b.top(), 50, 34 };
        // With the menu bar shown, the menu's upper edge ends 31 points below the visible frame's
        // top, 3 points into a 34-point bar. With it hidden, the distance is 61 points from the
        // screen's top.
        p.origin = { alignedX, menuBarHidden ? s.bottom() - 64 - 524 + 3 : v.bottom() - 34 - 524 + 3 };
    } else {
        p.contentSize = { w, 522 };
        p.startButtonFrame = { buttonX, s.top(), 50, 34 };
        // Starts one point inside a 34-point bar.
        p.origin = { alignedX, s.top() + 33 };
    }
    return p;
}

// The sign points towards the bar's edge: up for top locations, down for bottom ones.
// Right-aligned locations are tested first, so top and bottom bars of that kind slide sideways.
QPointF slideOffset(QStringView l, double travel)
{
    // QRectF's top() is the smaller y, the bottom edge in the bottom-left convention.
    if (rightAligned(l) || l == loc::rightSide)
        return { travel, 0 };
    if (l == loc::leftSide)
        return { -travel, 0 };
    if (shell::isTopStyleLocation(l))
        return { 0, travel };
    return { 0, -travel };
}

namespace {
QEasingCurve styleCurve(const AppModel& model, const QString& style, bool opening)
{
    if (style == anim::linearFade)
        return QEasingCurve(QEasingCurve::Linear);
    if (style == anim::scaleFade)
        return anim::animationTimingFunction(model.scaleFadeTiming());
    if (style == anim::easeInOut || style == anim::slideFade || style == anim::slideOnly)
        return anim::animationTimingFunction(u"Ease-In-Out");
    // Styles without a curve of their own ease out when opening; what reaches the last line is
    // closing.
    if (style == anim::easeOutFade || opening)
        return anim::animationTimingFunction(u"Ease-Out");
    return anim::animationTimingFunction(u"Ease-In");
}
} // namespace

QEasingCurve openTimingFunction(const AppModel& model, const QString& style)
{
    const QString curve = anim::animationTuningForType(model, style).fadeInCurve;
    return curve != anim::styleDefault ? anim::animationTimingFunction(curve) : styleCurve(model, style, true);
}

QEasingCurve closeTimingFunction(const AppModel& model, const QString& style)
{
    const QString curve = anim::animationTuningForType(model, style).fadeOutCurve;
    return curve != anim::styleDefault ? anim::animationTimingFunction(curve) : styleCurve(model, style, false);
}

} // namespace deze::panels::startmenu

/*
 * Turns a hide's progress and a style name into the alpha and the transform a panel is drawn with,
 * and a style into the easing of its reveal. The two progress functions clamp their input to 0…1
 * and keep nothing between ticks. They take the style as an argument; animatesHide asks
 * effectiveStyle itself.
 */
#include "panels/HideAnimation.h"

#include "model/AppModel.h"
#include "panels/AnimationStyles.h"
#include "shell/TaskbarLocation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace deze::panels::hide {

using namespace Qt::StringLiterals;
namespace anim = animation;

QString effectiveStyle(const AppModel& model)
{
    return model.speedOverriddenString(u"animation", model.animationStyle());
}

bool animatesHide(const AppModel& model)
{
    return model.appRefreshRate() > 0 && model.animationDurationMS() > 0
        && effectiveStyle(model) != anim::instantHide;
}

// Builds c, the share of the fade already done, from the style, bends it by the tuning's fade-out
// curve and returns 1 − c. With easeOutFade, a fadePower of 2 and p = 0.5, c is 0.75; the Ease-In
// curve squares it to 0.5625, so alpha is 0.4375.
double hideFadeAlpha(const AppModel& model, double progress, const QString& style)
{
    const double p = std::clamp(progress, 0.0, 1.0);
    const AnimationTuning t = anim::animationTuningForType(model, style);
    double c = 0;
    if (style == anim::easeOutFade) {
        c = 1.0 - std::pow(1.0 - p, t.fadePower);
    } else if (style == anim::easeInOut) {
        c = 0.5 - 0.5 * std::cos(p * std::numbers::pi);
    } else if (style == anim::scaleFade) {
        c = std::pow(p, model.scaleFadePower());
    } else if (style == anim::slideOnly) {
        // A slide keeps full alpha until it has finished, then drops to 0 in one step; returning
        // here bypasses the fade-out curve.
        return p < 1.0 ? 1.0 : 0.0;
    } else if (style == anim::shortFadeSnap) {
        if (p >= t.snapPoint)
            return 0.0;
        // The fade is squeezed into the progress before snapPoint: with a snapPoint of 0.6, p =
        // 0.3 counts as half done.
        c = std::pow(p / std::max(t.snapPoint, 0.01), t.fadePower);
    } else {
        c = std::pow(p, t.fadePower);
    }
    if (t.fadeOutCurve == "Ease-In"_L1)
        c = c * c;
    else if (t.fadeOutCurve == "Ease-Out"_L1)
        c = 1.0 - (1.0 - c) * (1.0 - c);
    else if (t.fadeOutCurve != anim::styleDefault && t.fadeOutCurve != "Linear"_L1)
        c = 0.5 - 0.5 * std::cos(c * std::numbers::pi);
    return std::max(1.0 - c, 0.0);
}

bool transformsContent(QStringView style)
{
    return style == anim::scaleFade || style == anim::slideFade || style == anim::slideOnly;
}

QTransform hideTransform(
    const AppModel& model, double progress, const QString& style, QStringView location, QSizeF contentSize)
{
    if (!transformsContent(style))
        return {};
    const double p = std::clamp(progress, 0.0, 1.0);
    if (style == anim::scaleFade) {
        // Worked out in y-up coordinates about the centre, then turned into ours.
        const QTransform up = anim::scaleFadeTaskbarTransform(
            model, contentSize.width(), contentSize.height(), QPointF(0.5, 0.5), p);
        const QPointF centre(contentSize.width() / 2, contentSize.height() / 2);
        // Qt applies the leftmost factor first: centre to the origin, scale and shift, then back.
        // The vertical shift changes sign because y grows downwards here.
        return QTransform::fromTranslate(-centre.x(), -centre.y())
            * QTransform(up.m11(), 0, 0, up.m22(), up.dx(), -up.dy())
            * QTransform::fromTranslate(centre.x(), centre.y());
    }
    // Slides leave through the panel's own screen edge.
    const double travel = anim::animationTuningForType(model, style).taskbarTravel * p;
    if (location == shell::location::rightSide)
        return QTransform::fromTranslate(travel, 0);
    if (location == shell::location::leftSide)
        return QTransform::fromTranslate(-travel, 0);
    if (shell::isTopStyleLocation(location))
        return QTransform::fromTranslate(0, -travel);
    return QTransform::fromTranslate(0, travel);
}

QEasingCurve revealTimingFunction(const AppModel& model, const QString& style)
{
    const AnimationTuning t = anim::animationTuningForType(model, style);
    // A curve chosen in the tuning wins over the style's own; the tests below run only for the
    // default.
    if (t.fadeInCurve != anim::styleDefault)
        return anim::animationTimingFunction(t.fadeInCurve);
    if (style == anim::linearFade)
        return anim::animationTimingFunction(u"Linear");
    if (style == anim::scaleFade)
        return anim::animationTimingFunction(model.scaleFadeTiming());
    if (style == anim::easeInOut || style == anim::slideFade)
        return anim::animationTimingFunction(u"Ease-In-Out");
    return anim::animationTimingFunction(u"Ease-Out");
}

double autoHideDelaySeconds(int autoHideDelayMS)
{
    return std::max(autoHideDelayMS / 1000.0, 0.05);
}

double fadeTickInterval(int appRefreshRate)
{
    // The lower bound also keeps a rate of 0 from dividing by zero; 120 gives 1/60 s.
    return 1.0 / std::clamp(appRefreshRate, 10, 60);
}

} // namespace deze::panels::hide

#pragma once

#include "model/AppearanceRecords.h"

#include <QEasingCurve>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QTransform>

namespace deze {
class AppModel;
}

// The vocabulary every taskbar and Start Menu animation shares: the nine type names, the curve,
// anchor and travel choices, each type's tuning, and the geometry of "Scale + Fade". Names are
// compared exactly and case-sensitively.
namespace deze::panels::animation {

inline constexpr QLatin1StringView linearFade { "Linear Fade" };
inline constexpr QLatin1StringView easeFade { "Ease Fade" };
inline constexpr QLatin1StringView easeOutFade { "Ease-Out Fade" };
inline constexpr QLatin1StringView easeInOut { "Ease-In-Out" };
inline constexpr QLatin1StringView scaleFade { "Scale + Fade" };
inline constexpr QLatin1StringView slideFade { "Slide + Fade" };
inline constexpr QLatin1StringView slideOnly { "Slide Only" };
inline constexpr QLatin1StringView instantHide { "Instant Hide" };
inline constexpr QLatin1StringView shortFadeSnap { "Short Fade + Snap" };

inline constexpr QLatin1StringView styleDefault { "Style Default" };

// In the order the editor lists them.
const QStringList& typeNames();
// "Linear", "Ease-In", "Ease-Out", "Ease-In-Out".
const QStringList& scaleFadeTimingCurves();
const QStringList& anchorChoices();
const QStringList& travelChoices();

// The stored record of exactly that name, else the built-in one.
AnimationTuning animationTuningForType(const AppModel& model, const QString& typeName);
AnimationTuning defaultAnimationTuning(const QString& typeName);
// The shared "Scale + Fade" values and every tuned record back to their defaults; the style and
// the two durations stay.
void restoreAnimationDefaults(AppModel& model);

// A progress value reshaped by a curve name, for animations stepped by the program itself.
double curveShape(QStringView curve, double v);
// The curve an animation driven by the animation machinery runs with: "Linear", "Ease-In",
// "Ease-Out", and the cubic ease-in-out for every other name.
QEasingCurve animationTimingFunction(QStringView curve);

// The taskbar's "Scale + Fade" content transform at a progress (0 the identity, 1 the full
// shrink and travel), for content of the given size whose transform origin sits at the unit
// point `anchor` of its bounds. In y-up coordinates, as the travel offsets are given.
QTransform scaleFadeTaskbarTransform(
    const AppModel& model, double width, double height, QPointF anchor, double progress);
// The Start Menu's frame at the start of its "Scale + Fade" opening (and the end of its closing),
// for its final frame in y-up screen coordinates.
QRectF scaleFadeMenuStartFrame(const AppModel& model, const QRectF& finalFrame);

} // namespace deze::panels::animation

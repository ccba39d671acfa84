/*
 * Tests how a panel hides and reveals: its opacity and movement at a given progress, the reveal
 * curve, the delay and tick length, and whether hiding is animated at all. The second half covers
 * the pointer tests used for auto-hide, which work on plain rectangles and need no model. Progress
 * runs from 0, fully shown, to 1, hidden. Two coordinate systems are in play: transforms use
 * content coordinates with y growing downwards, while the pointer tests use screen coordinates
 * with y growing upwards, so signs do not carry over from one to the other.
 */
#include "panels/HideAnimation.h"

#include "model/AppModel.h"
#include "panels/AnimationStyles.h"
#include "panels/AutoHideGeometry.h"
#include "support/SimFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

namespace deze::panels {
namespace {

using namespace Qt::StringLiterals;

class HideStyles : public test::SimFixture {
protected:
    AppModel model { platform() };
    // Stores the complete record for the type after the change, starting from the one in force, so
    // successive calls for one type add up.
    void tune(const QString& type, const std::function<void(AnimationTuning&)>& change)
    {
        AnimationTuningTable table = model.animationTypeTuning();
        AnimationTuning t = animation::animationTuningForType(model, type);
        change(t);
        table.insert(type, t);
        model.set(setting::animationTypeTuning, table);
    }
    // Returns the opacity that is left, not the amount faded: 1 is fully visible and 0 is gone.
    double alpha(const char* style, double p)
    {
        return hide::hideFadeAlpha(model, p, QString::fromLatin1(style));
    }
};

TEST_F(HideStyles, FadeAlphaPerStyle)
{
    struct Row {
        const char* style;
        double p, alpha;
    };
    // Slide Only has no gradual fade: it stays opaque at 0.99 and drops to 0 when the slide ends.
    // Short Fade + Snap is scaled to its snap point instead, so 0.36 is half of 0.72 and (0.5)² =
    // 0.25 has faded. An unknown style fades like Ease Fade.
    const Row rows[] = {
        { "Linear Fade", 0, 1 },
        { "Linear Fade", 0.5, 0.5 },
        { "Linear Fade", 1, 0 },
        { "Linear Fade", 1.7, 0 }, // clamped
        { "Ease Fade", 0.5, 0.75 }, // p², power 2
        { "Ease-Out Fade", 0.5, 0.125 }, // 1 − (1 − (1 − p)³)
        { "Ease-In-Out", 0.5, 0.5 },
        { "Scale + Fade", 0.5, 1 - 0.17677669529663687 }, // p ^ 2.5, the model's power
        { "Slide + Fade", 0.25, 0.75 },
        { "Slide Only", 0.99, 1 },
        { "Slide Only", 1, 0 },
        { "Short Fade + Snap", 0.36, 1 - 0.25 }, // (p / 0.72)², snap at 0.72
        { "Short Fade + Snap", 0.72, 0 },
        { "Another version's style", 0.5, 0.75 },
    };
    for (const Row& r : rows)
        EXPECT_NEAR(alpha(r.style, r.p), r.alpha, 1e-9) << r.style << " at " << r.p;
}

TEST_F(HideStyles, TuningShapesTheFade)
{
    // The curve gives the faded share, and the opacity is what remains: Ease-In at 0.5 gives 0.25
    // and leaves 0.75, while Ease-Out gives 0.75 and leaves 0.25.
    tune(u"Ease-In-Out"_s, [](AnimationTuning& t) { t.fadeOutCurve = u"Ease-In"_s; });
    EXPECT_NEAR(alpha("Ease-In-Out", 0.5), 0.75, 1e-9);
    tune(u"Linear Fade"_s, [](AnimationTuning& t) { t.fadeOutCurve = u"Ease-Out"_s; });
    EXPECT_NEAR(alpha("Linear Fade", 0.5), 0.25, 1e-9);
    tune(u"Linear Fade"_s, [](AnimationTuning& t) { t.fadeOutCurve = u"Ease-In-Out"_s; });
    EXPECT_NEAR(alpha("Linear Fade", 0.25), 1 - (0.5 - 0.5 * std::cos(0.25 * std::numbers::pi)), 1e-9);

    tune(u"Short Fade + Snap"_s, [](AnimationTuning& t) {
        t.snapPoint = 0.3;
        t.fadePower = 1;
    });
    // Halfway to the snap point with power 1 half is left. From the snap point onwards the result
    // is exactly 0, hence the exact comparison in the next two checks.
    EXPECT_NEAR(alpha("Short Fade + Snap", 0.15), 0.5, 1e-9);
    EXPECT_EQ(alpha("Short Fade + Snap", 0.3), 0);
    EXPECT_EQ(alpha("Short Fade + Snap", 0.9), 0);
    tune(u"Short Fade + Snap"_s, [](AnimationTuning& t) { t.snapPoint = 0; });
    EXPECT_EQ(alpha("Short Fade + Snap", 0), 0) << "a snap point of 0 hides from the first frame";
    tune(u"Short Fade + Snap"_s, [](AnimationTuning& t) { t.snapPoint = 0.005; });
    // Power 1 is still in force from the edit above. Progress 0.004 is short of the snap point
    // 0.005, and dividing by the floor of 0.01 gives 0.4; dividing by 0.005 would give 0.8.
    EXPECT_NEAR(alpha("Short Fade + Snap", 0.004), 1 - 0.4, 1e-9) << "divides by 0.01";

    // "Scale + Fade" takes the shared power, never the record's.
    tune(u"Scale + Fade"_s, [](AnimationTuning& t) { t.fadePower = 6; });
    // The record's power of 6 would leave about 0.98 here; the shared 2.5 leaves about 0.82.
    // Changing the shared setting to 1 gives the plain 0.5.
    EXPECT_NEAR(alpha("Scale + Fade", 0.5), 1 - std::pow(0.5, 2.5), 1e-9);
    model.set(setting::scaleFadePower, 1.0);
    EXPECT_NEAR(alpha("Scale + Fade", 0.5), 0.5, 1e-9);
}

TEST_F(HideStyles, SlidesLeaveThroughTheirOwnEdge)
{
    // The point at1 is where the content's origin ends up at full progress. Its length, 12, is the
    // built-in taskbar travel and not the panel's height of 34.
    struct Row {
        const char* location;
        QPointF at1;
    };
    // y grows downwards in the content's coordinates: the bottom bar goes down.
    const Row rows[] = {
        { "bottomL", { 0, 12 } },
        { "bottomR", { 0, 12 } },
        { "topL", { 0, -12 } },
        { "topOnTopR", { 0, -12 } },
        { "leftAlt", { 0, -12 } },
        { "leftSide", { -12, 0 } },
        { "rightSide", { 12, 0 } },
    };
    for (const Row& r : rows) {
        for (const char* style : { "Slide + Fade", "Slide Only" }) {
            const QTransform t = hide::hideTransform(
                model, 1, QString::fromLatin1(style), QString::fromLatin1(r.location), QSizeF(800, 34));
            EXPECT_EQ(t.map(QPointF(0, 0)), r.at1) << r.location << " " << style;
            // Movement is linear in progress: at 0.5 the origin has gone exactly half the way, 6
            // points.
            const QTransform half = hide::hideTransform(
                model, 0.5, QString::fromLatin1(style), QString::fromLatin1(r.location), QSizeF(800, 34));
            EXPECT_EQ(half.map(QPointF(0, 0)), r.at1 / 2) << r.location << " " << style;
        }
    }
    // These styles change opacity at most, so the panel must not move even in the middle of a
    // hide.
    for (const char* style : { "Linear Fade", "Ease-Out Fade", "Instant Hide", "Short Fade + Snap" })
        EXPECT_TRUE(hide::hideTransform(model, 0.7, QString::fromLatin1(style), u"bottomL", QSizeF(800, 34))
                        .isIdentity())
            << style;
}

TEST_F(HideStyles, ScaleFadeShrinksAboutTheCentreOfWhatIsDrawn)
{
    const QSizeF size(1000, 40);
    EXPECT_TRUE(hide::hideTransform(model, 0, u"Scale + Fade"_s, u"bottomL", size).isIdentity());
    const QTransform full = hide::hideTransform(model, 1, u"Scale + Fade"_s, u"bottomL", size);
    // The fixed point is the middle of the 1000 × 40 content. The corner is drawn towards it: 500
    // − 0.61 · 500 = 195.
    EXPECT_EQ(full.map(QPointF(500, 20)), QPointF(500, 20));
    EXPECT_NEAR(full.map(QPointF(0, 0)).x(), 500 - 0.61 * 500, 1e-9);
    // An upward offset in the tuning moves the content up the screen.
    tune(u"Scale + Fade"_s, [](AnimationTuning& t) {
        t.travel = u"Offset"_s;
        t.offsetY = 10;
    });
    // A positive vertical offset means up, and y grows downwards here, so the centre goes from 20
    // to 10. scaleFadeTaskbarTransform() itself reports a positive offset as a positive dy.
    EXPECT_NEAR(hide::hideTransform(model, 1, u"Scale + Fade"_s, u"bottomL", size).map(QPointF(500, 20)).y(),
        10, 1e-9);
}

TEST_F(HideStyles, RevealCurves)
{
    // Samples at 0.25 because linear and ease-in-out agree at 0.5 and would hide a mix-up there.
    // The curve is fetched from the model on each call, so later setting changes are seen.
    const auto at = [&](const char* style) {
        return hide::revealTimingFunction(model, QString::fromLatin1(style)).valueForProgress(0.25);
    };
    const double linear = 0.25;
    const double easeOut = animation::animationTimingFunction(u"Ease-Out").valueForProgress(0.25);
    const double easeInOut = animation::animationTimingFunction(u"Ease-In-Out").valueForProgress(0.25);
    EXPECT_DOUBLE_EQ(at("Linear Fade"), linear);
    EXPECT_DOUBLE_EQ(at("Ease-In-Out"), easeInOut);
    EXPECT_DOUBLE_EQ(at("Slide + Fade"), easeInOut);
    EXPECT_DOUBLE_EQ(at("Scale + Fade"), easeInOut) << "the shared timing, ease-in-out by default";
    for (const char* other : { "Ease Fade", "Ease-Out Fade", "Slide Only", "Short Fade + Snap", "Unknown" })
        EXPECT_DOUBLE_EQ(at(other), easeOut) << other;
    model.set(setting::scaleFadeTiming, u"Linear"_s);
    EXPECT_DOUBLE_EQ(at("Scale + Fade"), linear);
    // Slide Only was ease-out in the loop above. An explicit curve in its record replaces that
    // default, whereas Scale + Fade follows the shared timing setting.
    tune(u"Slide Only"_s, [](AnimationTuning& t) { t.fadeInCurve = u"Linear"_s; });
    EXPECT_DOUBLE_EQ(at("Slide Only"), linear) << "a tuned curve wins";
}

TEST(HideTiming, DelayFloorAndTickRate)
{
    // The delay is given in milliseconds and never falls below 50 ms, so zero and negative
    // settings still leave a short pause.
    EXPECT_DOUBLE_EQ(hide::autoHideDelaySeconds(0), 0.05);
    EXPECT_DOUBLE_EQ(hide::autoHideDelaySeconds(-300), 0.05);
    EXPECT_DOUBLE_EQ(hide::autoHideDelaySeconds(400), 0.4);
    // The refresh rate is limited to between 10 and 60 before it is inverted: 120 ticks at 1/60 s,
    // 5 at 1/10 s, and 30 is used as it is.
    EXPECT_DOUBLE_EQ(hide::fadeTickInterval(120), 1.0 / 60);
    EXPECT_DOUBLE_EQ(hide::fadeTickInterval(5), 1.0 / 10);
    EXPECT_DOUBLE_EQ(hide::fadeTickInterval(30), 1.0 / 30);
}

TEST_F(HideStyles, OnlyAnimatedWithARateADurationAndAStyle)
{
    EXPECT_TRUE(hide::animatesHide(model));
    model.set(setting::appRefreshRate, 0);
    EXPECT_FALSE(hide::animatesHide(model));
    // Each setting is put back to a working value before the next is switched off, so every false
    // result has a single cause.
    model.set(setting::appRefreshRate, 60);
    model.set(setting::animationDurationMS, 0);
    EXPECT_FALSE(hide::animatesHide(model));
    model.set(setting::animationDurationMS, 250);
    model.set(setting::animationStyle, u"Instant Hide"_s);
    EXPECT_FALSE(hide::animatesHide(model));
}

// Screen 1920 x 1080, y up; a 34-point panel at the bottom or at the top.
TEST(AutoHideGeometry, EdgesAndInside)
{
    using namespace autohide;
    const QRectF screen(0, 0, 1920, 1080);
    const QRectF bottom(0, 0, 1920, 34);
    const QRectF top(0, 1046, 1920, 34);
    // A pointer counts as being at the edge when it is within about a point of the line: 1 is
    // accepted and 2 is not.
    EXPECT_TRUE(pointerAtScreenEdge(u"bottomL", screen, { 700, 0.5 }));
    EXPECT_TRUE(pointerAtScreenEdge(u"bottomL", screen, { 700, 1 }));
    EXPECT_FALSE(pointerAtScreenEdge(u"bottomL", screen, { 700, 2 })) << "two points above the line";
    EXPECT_TRUE(pointerAtScreenEdge(u"topL", screen, { 700, 1079.5 }));
    EXPECT_TRUE(pointerAtScreenEdge(u"topOnTop", screen, { 700, 1080.5 })) << "either side of the top line";
    EXPECT_FALSE(pointerAtScreenEdge(u"topL", screen, { 700, 1077 }));
    EXPECT_TRUE(pointerAtScreenEdge(u"rightSide", screen, { 1919.5, 500 }));
    EXPECT_FALSE(pointerAtScreenEdge(u"rightSide", screen, { 0.5, 500 }));
    // For the pointer "leftAlt" uses the left edge of the screen, although its slide above goes
    // upwards.
    EXPECT_TRUE(pointerAtScreenEdge(u"leftAlt", screen, { 0.5, 500 }));

    // Takes pairs of panel frame and screen. With an empty list there is no edge to touch and the
    // answer is false.
    EXPECT_TRUE(pointerAtRevealEdge(u"bottomL", { { bottom, screen } }, { 10, 0 }));
    EXPECT_TRUE(pointerAtRevealEdge(u"topL", { { top, screen } }, { 10, 1080 }));
    EXPECT_FALSE(pointerAtRevealEdge(u"bottomL", { { bottom, screen } }, { 10, 3 }));
    EXPECT_FALSE(pointerAtRevealEdge(u"bottomL", {}, { 10, 0 }));

    const OverflowZone none;
    const TopEdge bar = TopEdge::MenuBar;
    EXPECT_TRUE(pointerInsidePanel(u"bottomL", bottom, { 10, 20 }, none, bar));
    EXPECT_FALSE(pointerInsidePanel(u"bottomL", bottom, { 10, 100 }, none, bar));
    EXPECT_TRUE(pointerInsidePanel(u"leftSide", QRectF(0, 0, 34, 1080), { 30, 1000 }, none, bar));
    // The top of a top panel: below a menu bar its top 15 points lead to the bar; with no menu
    // bar the whole panel and the edge line above it are the bar's, and nothing past the line.
    const struct {
        double y;
        TopEdge edge;
        bool inside;
    } topCases[] = {
        { 1046 + 18, bar, true },
        { 1046 + 20, bar, false },
        { 1080, bar, false },
        { 1046 + 20, TopEdge::Free, true },
        { 1079.5, TopEdge::Free, true },
        { 1080, TopEdge::Free, true },
        { 1081.5, TopEdge::Free, false },
        { 1045, TopEdge::Free, false },
    };
    for (const auto& c : topCases)
        EXPECT_EQ(pointerInsidePanel(u"topL", top, { 10, c.y }, none, c.edge), c.inside)
            << c.y << (c.edge == bar ? " under a menu bar" : " with no menu bar");

    // Two rows and the auto-hiding overflow open on a 200-point bottom panel: the zone is 50.
    const QRectF tall(0, 0, 1920, 200);
    // Given as two rows, auto-hiding on, and a left edge at x = 600. The point must pass both
    // limits: at height 45 x = 700 is inside and x = 500 is not, and x = 700 fails at height 55.
    const OverflowZone open { 2, true, 600 };
    EXPECT_TRUE(pointerInsidePanel(u"bottomL", tall, { 700, 45 }, open, bar));
    EXPECT_FALSE(pointerInsidePanel(u"bottomL", tall, { 500, 45 }, open, bar))
        << "before the overflow's left edge";
    EXPECT_FALSE(pointerInsidePanel(u"bottomL", tall, { 700, 55 }, open, bar));
    EXPECT_TRUE(pointerInsidePanel(u"bottomR", tall, { 100, 45 }, open, bar)) << "mirrored";
    // The same point as the first check, with auto-hiding off: it is no longer inside.
    EXPECT_FALSE(pointerInsidePanel(u"bottomL", tall, { 700, 45 }, { 2, false, 600 }, bar));

    // A 62-point top panel with its buffer: the rehide's body.
    const QRectF buffered(0, 1018, 1920, 62);
    EXPECT_TRUE(pointerOverTopTaskbarBody(buffered, { 10, 1030 }, bar));
    // At 1050 the pointer is 30 points below the top of the panel, beyond the 15 that
    // pointerInsidePanel() leaves to the menu bar, yet it is not over the body. With no menu bar
    // the same height is.
    EXPECT_FALSE(pointerOverTopTaskbarBody(buffered, { 10, 1050 }, bar));
    EXPECT_TRUE(pointerOverTopTaskbarBody(buffered, { 10, 1050 }, TopEdge::Free));
    EXPECT_TRUE(pointerOverTopTaskbarBody(buffered, { 10, 1080 }, TopEdge::Free)) << "on the edge line";
}

} // namespace
} // namespace deze::panels

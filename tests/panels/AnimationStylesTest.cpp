/*
 * Tests the rules behind the animation styles: looking up a type's tuning, reading and restoring
 * the shared Scale + Fade settings, the easing curves, and the geometry that Scale + Fade applies
 * to the taskbar and the menu. Tests change the model through its settings or through tune(), then
 * call the animation functions and compare with values worked out by hand. The stored domain can
 * also be filled directly, as long as that happens before the model is first used. Geometry tests
 * edit the same record step by step, so later checks build on earlier edits.
 */
#include "panels/AnimationStyles.h"

#include "BuildConfig.h"
#include "model/AppModel.h"
#include "support/SimFixture.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace deze::panels {
namespace {

using namespace Qt::StringLiterals;
namespace anim = animation;

class AnimationStyles : public test::SimFixture {
protected:
    sim::MemoryDefaults::Domain& domain()
    {
        return sim.defaults.domain(QString::fromLatin1(build::bundleIdentifier));
    }
    // Builds the model on first use rather than with the fixture, so that a test can put values in
    // domain() beforehand and have the model start from them. Calling this too early would defeat
    // such a test.
    AppModel& model()
    {
        if (!model_)
            model_ = std::make_unique<AppModel>(platform());
        return *model_;
    }
    // Starts from the record in force, stored or built-in, changes it and writes the whole table
    // back. Fields set by an earlier call for the same type therefore stay set unless the new
    // change overwrites them.
    void tune(const QString& type, const std::function<void(AnimationTuning&)>& change)
    {
        AnimationTuningTable table = model().animationTypeTuning();
        AnimationTuning t = anim::animationTuningForType(model(), type);
        change(t);
        table.insert(type, t);
        model().set(setting::animationTypeTuning, table);
    }
    std::unique_ptr<AppModel> model_;
};

TEST_F(AnimationStyles, LookupsGiveTheStoredRecordOrTheTypesBuiltInOneMatchedExactly)
{
    struct Row {
        const char* type;
        double power, taskbarTravel, menuTravel;
        const char* travel;
    };
    // Scale + Fade is the one listed row with its own travel values (0, 16 and "Left"). The
    // lower-case spelling gets 12, 20 and "None" instead, which shows that names are compared
    // exactly and that an unknown name still yields a usable record.
    const Row rows[] = {
        { "Linear Fade", 1.0, 12, 20, "None" },
        { "Slide + Fade", 1.0, 12, 20, "None" },
        { "Ease-Out Fade", 3.0, 12, 20, "None" },
        { "Scale + Fade", 2.0, 0, 16, "Left" },
        { "Ease Fade", 2.0, 12, 20, "None" },
        { "Short Fade + Snap", 2.0, 12, 20, "None" },
        { "scale + fade", 2.0, 12, 20, "None" }, // not a listed name: the generic row
        { "From another version", 2.0, 12, 20, "None" },
    };
    for (const Row& r : rows) {
        const AnimationTuning t = anim::animationTuningForType(model(), QString::fromLatin1(r.type));
        EXPECT_DOUBLE_EQ(t.fadePower, r.power) << r.type;
        EXPECT_DOUBLE_EQ(t.taskbarTravel, r.taskbarTravel) << r.type;
        EXPECT_DOUBLE_EQ(t.menuTravel, r.menuTravel) << r.type;
        EXPECT_EQ(t.travel, QString::fromLatin1(r.travel)) << r.type;
        EXPECT_EQ(t.anchor, u"Center"_s) << r.type;
        EXPECT_EQ(t.fadeInCurve, u"Style Default"_s) << r.type;
        EXPECT_DOUBLE_EQ(t.snapPoint, 0.72) << r.type;
    }
    EXPECT_TRUE(model().animationTypeTuning().isEmpty()) << "a lookup creates no entry";
    EXPECT_EQ(anim::typeNames().size(), 9);
    // Pins the position as well as the name, so reordering the list breaks this check.
    EXPECT_EQ(anim::typeNames()[4], u"Scale + Fade"_s);

    tune(u"Slide Only"_s, [](AnimationTuning& t) { t.taskbarTravel = 80; });
    EXPECT_DOUBLE_EQ(anim::animationTuningForType(model(), u"Slide Only"_s).taskbarTravel, 80);
    // The first edit stored the whole record, built-in values in every other field.
    EXPECT_DOUBLE_EQ(model().animationTypeTuning().value(u"Slide Only"_s).fadePower, 2.0);
}

TEST_F(AnimationStyles, StoredSharedValuesAreClampedAndUnknownTimingReadsAsEaseInOut)
{
    // Written to the domain before the first model() call, so the model meets these values as
    // stored data. The numbers are pulled to the nearest limit: 0.8 to 0.5, -1 to 0 and 0.1 to
    // 0.25.
    ASSERT_TRUE(domain().setValue(u"scaleFadeTaskbarShrink"_s, 0.8).has_value());
    ASSERT_TRUE(domain().setValue(u"scaleFadeMenuInset"_s, -1.0).has_value());
    ASSERT_TRUE(domain().setValue(u"scaleFadePower"_s, 0.1).has_value());
    ASSERT_TRUE(domain().setValue(u"scaleFadeTiming"_s, u"ease-in"_s).has_value());
    EXPECT_DOUBLE_EQ(model().scaleFadeTaskbarShrink(), 0.5);
    EXPECT_DOUBLE_EQ(model().scaleFadeMenuInset(), 0.0);
    EXPECT_DOUBLE_EQ(model().scaleFadePower(), 0.25);
    EXPECT_EQ(model().scaleFadeTiming(), u"Ease-In-Out"_s);
}

TEST_F(AnimationStyles, RestoreRewritesTheDefaultsAndLeavesStyleAndDurations)
{
    model().set(setting::animationStyle, u"Slide Only"_s);
    model().set(setting::animationDurationMS, 900);
    model().set(setting::scaleFadeTaskbarShrink, 0.2);
    model().set(setting::scaleFadeMenuInset, 9.0);
    model().set(setting::scaleFadePower, 4.0);
    model().set(setting::scaleFadeTiming, u"Linear"_s);
    tune(u"Ease Fade"_s, [](AnimationTuning& t) { t.fadePower = 5; });

    anim::restoreAnimationDefaults(model());
    // Simulated time has to pass before the stored values are read.
    sim.clock.advanceSeconds(6);
    EXPECT_TRUE(model().animationTypeTuning().isEmpty());
    EXPECT_EQ(model().animationStyle(), u"Slide Only"_s);
    EXPECT_EQ(model().animationDurationMS(), 900);
    const QVariantMap& stored = domain().stored();
    // The defaults are written out as values, not by removing the keys: a missing key would read
    // as 0 here instead of 0.39, 3 or 2.5.
    EXPECT_DOUBLE_EQ(stored.value(u"scaleFadeTaskbarShrink"_s).toDouble(), 0.39);
    EXPECT_DOUBLE_EQ(stored.value(u"scaleFadeMenuInset"_s).toDouble(), 3.0);
    EXPECT_DOUBLE_EQ(stored.value(u"scaleFadePower"_s).toDouble(), 2.5);
    EXPECT_EQ(stored.value(u"scaleFadeTiming"_s).toString(), u"Ease-In-Out"_s);
    const QJsonDocument tuning
        = QJsonDocument::fromJson(stored.value(u"animationTypeTuning"_s).toByteArray());
    // Parsing a missing or empty value gives a null document, so this tells a stored empty object
    // from nothing stored at all.
    EXPECT_TRUE(tuning.isObject());
    EXPECT_TRUE(tuning.object().isEmpty());
}

TEST_F(AnimationStyles, CurveShapesAndTimingFunctions)
{
    struct Row {
        const char* curve;
        double at25, at50;
    };
    // At p = 0.25, Ease-In gives p² = 0.0625, Ease-Out gives 1 − 0.75² = 0.4375, and Ease-In-Out
    // gives 0.5 − 0.5·cos(π/4) ≈ 0.1464. Here "Style Default" is linear, unlike in
    // animationTimingFunction() below, where it means ease-in-out; an unknown name is ease-in-out
    // in both.
    const Row rows[] = {
        { "Style Default", 0.25, 0.5 },
        { "Linear", 0.25, 0.5 },
        { "Ease-In", 0.0625, 0.25 },
        { "Ease-Out", 0.4375, 0.75 },
        { "Ease-In-Out", 0.14644660940672627, 0.5 },
        { "Anything", 0.14644660940672627, 0.5 },
    };
    for (const Row& r : rows) {
        const QString curve = QString::fromLatin1(r.curve);
        EXPECT_NEAR(anim::curveShape(curve, 0.25), r.at25, 1e-9) << r.curve;
        EXPECT_NEAR(anim::curveShape(curve, 0.5), r.at50, 1e-9) << r.curve;
        EXPECT_NEAR(anim::curveShape(curve, 1.0), 1.0, 1e-9) << r.curve;
    }
    // The cubic Béziers: ease-in lags, ease-out leads, ease-in-out is symmetric; "Style Default"
    // and unknown names are ease-in-out.
    EXPECT_DOUBLE_EQ(anim::animationTimingFunction(u"Linear").valueForProgress(0.3), 0.3);
    // The bounds are loose on purpose of shape, not value: at half time a linear curve would give
    // 0.5, so below 0.35 clearly lags and above 0.65 clearly leads.
    EXPECT_LT(anim::animationTimingFunction(u"Ease-In").valueForProgress(0.5), 0.35);
    EXPECT_GT(anim::animationTimingFunction(u"Ease-Out").valueForProgress(0.5), 0.65);
    EXPECT_NEAR(anim::animationTimingFunction(u"Ease-In-Out").valueForProgress(0.5), 0.5, 0.01);
    for (const char* name : { "Style Default", "Ease-In-Out", "nope" }) {
        const QEasingCurve e = anim::animationTimingFunction(QString::fromLatin1(name));
        // Compared at 0.2 because at 0.5 a symmetric curve meets the linear one and the two could
        // not be told apart. The check against 0.2 itself then rules out a linear result.
        EXPECT_NEAR(e.valueForProgress(0.2),
            anim::animationTimingFunction(u"Ease-In-Out").valueForProgress(0.2), 1e-9)
            << name;
        EXPECT_LT(e.valueForProgress(0.2), 0.2) << name;
    }
}

TEST_F(AnimationStyles, TaskbarScaleTransform)
{
    const double W = 1000, H = 40;
    EXPECT_TRUE(anim::scaleFadeTaskbarTransform(model(), W, H, { 0.5, 0.5 }, 0).isIdentity());

    // Built-in "Scale + Fade": travel "Left" by 0 points, anchor "Center".
    const QTransform full = anim::scaleFadeTaskbarTransform(model(), W, H, { 0.5, 0.5 }, 1);
    // At full progress the scale is 1 − 0.39 = 0.61, using the default shrink.
    EXPECT_DOUBLE_EQ(full.m11(), 0.61);
    EXPECT_DOUBLE_EQ(full.m22(), 0.61);
    EXPECT_DOUBLE_EQ(full.dx(), 0.0) << "about its centre: no scale part in the translation";
    EXPECT_DOUBLE_EQ(full.dy(), 0.0);

    tune(u"Scale + Fade"_s, [](AnimationTuning& t) {
        t.anchor = u"Left"_s;
        t.travel = u"Right"_s;
        t.taskbarTravel = 30;
    });
    const QTransform left = anim::scaleFadeTaskbarTransform(model(), W, H, { 0.5, 0.5 }, 0.5);
    // At half progress the scale is 1 − 0.195 = 0.805. Holding the left edge of a 1000-point bar
    // whose origin is its centre takes −0.5 · 0.195 · 1000 = −97.5, and half of the 30 points of
    // travel adds 15, so dx is −82.5.
    const double sx = 1 - 0.5 * 0.39;
    EXPECT_DOUBLE_EQ(left.m11(), sx);
    EXPECT_DOUBLE_EQ(left.dx(), -0.5 * (1 - sx) * W + 15) << "the left edge stays, plus half the travel";
    // About its left edge whatever the origin: the left edge maps to where it was, moved by travel.
    const QTransform origin0 = anim::scaleFadeTaskbarTransform(model(), W, H, { 0.0, 0.0 }, 0.5);
    // With the origin at the corner, x = 0 is the left edge itself and moves by the 15 points of
    // travel alone. The middle height, 20, stays put because the "Left" anchor still scales
    // vertically about the centre.
    EXPECT_DOUBLE_EQ(origin0.map(QPointF(0, H / 2)).x(), 15);
    EXPECT_DOUBLE_EQ(origin0.map(QPointF(0, H / 2)).y(), H / 2);

    // The anchor is still "Left" from the previous edit. With the horizontal scale fixed at 1 it
    // has nothing to correct, so the translation is exactly the offset.
    tune(u"Scale + Fade"_s, [](AnimationTuning& t) {
        t.verticalOnly = true;
        t.travel = u"Offset"_s;
        t.offsetX = -20;
        t.offsetY = 8;
    });
    const QTransform vertical = anim::scaleFadeTaskbarTransform(model(), W, H, { 0.5, 0.5 }, 1);
    EXPECT_DOUBLE_EQ(vertical.m11(), 1.0);
    EXPECT_DOUBLE_EQ(vertical.m22(), 0.61);
    EXPECT_DOUBLE_EQ(vertical.dx(), -20);
    EXPECT_DOUBLE_EQ(vertical.dy(), 8);
}

TEST_F(AnimationStyles, MenuStartFrame)
{
    // Inset 3, anchor "Center", travel "Left", 16 points.
    const QRectF start = anim::scaleFadeMenuStartFrame(model(), QRectF(100, 200, 400, 600));
    // The inset comes off all four sides: 400 − 6 = 394 and 600 − 6 = 594. Travel to the left then
    // takes 16 from x, giving 87.
    EXPECT_EQ(start, QRectF(100 + 3 - 16, 200 + 3, 394, 594));

    model().set(setting::scaleFadeMenuInset, 50.0);
    tune(u"Scale + Fade"_s, [](AnimationTuning& t) {
        t.travel = u"None"_s;
        t.anchor = u"Right"_s;
    });
    // An inset of 50 on each side would leave 60 − 100 = −40, so the width is held at 1. The right
    // anchor puts that point at 60 − 1 = 59, while the height still has room for the full inset:
    // 600 − 100 = 500.
    const QRectF narrow = anim::scaleFadeMenuStartFrame(model(), QRectF(0, 0, 60, 600));
    EXPECT_EQ(narrow.width(), 1.0) << "never less than a point";
    EXPECT_EQ(narrow.x(), 59.0) << "anchored on the right";
    EXPECT_EQ(narrow.height(), 500.0);

    // Vertical-only leaves x and width alone, so neither the minimum width nor the right anchor,
    // which is still set, has any effect.
    tune(u"Scale + Fade"_s, [](AnimationTuning& t) { t.verticalOnly = true; });
    EXPECT_EQ(anim::scaleFadeMenuStartFrame(model(), QRectF(0, 0, 60, 600)), QRectF(0, 50, 60, 500));
}

} // namespace
} // namespace deze::panels

/*
 * Checks how the bar's background is worked out from the model's settings and the values passed
 * in: solid, dock glass or native glass, with its colour, opacity, gradient and tint. The settings
 * under test go through the model, while the fixture's helper passes a fixed opacity and colour,
 * so each expected number can be traced to one of the two.
 */
#include "appearance/TaskbarBackground.h"
#include "model/AppModel.h"
#include "model/SpeedOverrides.h"
#include "support/SimModelFixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze::appearance {
namespace {

class TaskbarBackgrounds : public test::SimModelFixture {
protected:
    // The machine-speed level's own value for `item`: off.
    void speedTurnsOff(const char* item)
    {
        (void)defaults().setValue(speedOverrideSwitchKey(QString::fromLatin1(item), 0), true);
        (void)defaults().setValue(u"machineSpeedLevel"_s, qlonglong(0));
        // The two values above were written to the store and not through the model, which
        // therefore has to be told of the change.
        model().applyMachineSpeedChange();
    }
    // Always passes opacity 0.8 and the colour #909196; a result with other numbers took them from
    // somewhere else.
    TaskbarBackground bar(const QString& mode, bool flip = false, bool gradient = true)
    {
        return TaskbarBackground::of(model(), 0.8, mode, u"#909196"_s, flip, gradient);
    }
};

TEST_F(TaskbarBackgrounds, TheSolidLookTakesTheStoredColourInItsModesAndTheFixedDarkOtherwise)
{
    model().set(setting::glassEffectEnabled, false);
    const QColor grey(0x90, 0x91, 0x96);
    const QColor dark = QColor::fromRgbF(0.1f, 0.11f, 0.13f);
    // The mode picks the base colour, and a mode that is not known gets the same dark one as
    // "Default". The flip picks the number of stops, two without it and three with it. The stops
    // fade out on the stored colour but stay opaque on the dark one.
    const struct {
        const char* mode;
        bool flip;
        QColor base;
        QList<double> alphas; // of the gradient's stops, top down unless flipped
    } cases[] = {
        { "Light", false, grey, { 1.0, 0.25 } },
        { "Custom", true, grey, { 1.0, 0.78, 0.6 } },
        { "Modern", false, grey, { 1.0, 0.25 } },
        { "Default", false, dark, { 1.0, 1.0 } },
        { "Nonsense", true, dark, { 1.0, 1.0, 1.0 } },
    };
    for (const auto& c : cases) {
        const TaskbarBackground b = bar(QString::fromLatin1(c.mode), c.flip);
        EXPECT_EQ(b.kind, TaskbarBackground::Kind::Solid) << c.mode;
        EXPECT_EQ(b.base.rgb(), c.base.rgb()) << c.mode;
        EXPECT_DOUBLE_EQ(b.opacity, 0.8) << c.mode;
        EXPECT_EQ(b.gradientFromBottom, c.flip) << c.mode;
        // Has to stop the test on a mismatch, as the loop below indexes both lists with the size
        // of one.
        ASSERT_EQ(b.gradient.size(), c.alphas.size()) << c.mode;
        for (qsizetype i = 0; i < b.gradient.size(); ++i)
            EXPECT_NEAR(b.gradient[i].color.alphaF(), c.alphas[i], 0.01) << c.mode << " stop " << i;
        EXPECT_FALSE(b.tint) << c.mode;
    }
    EXPECT_TRUE(bar(u"Light"_s, false, false).gradient.isEmpty());
    // The dark mode's gradient ends in its darkest colour.
    EXPECT_EQ(bar(u"Default"_s).gradient.back().color.rgb(), QColor::fromRgbF(0.025f, 0.028f, 0.035f).rgb());
}

TEST_F(TaskbarBackgrounds, GlassIgnoresTheSolidOpacityAndTintsAsItsKindSays)
{
    model().set(setting::glassEffectEnabled, true);
    // The strength differs from the 0.8 given by the helper, and the base colour from #909196, so
    // that a mix-up of sources shows.
    model().set(setting::glassEffectStrength, 0.6);
    model().set(setting::taskGlassTintStrength, 0.3);
    model().set(setting::interfaceBaseColor, u"#102030"_s);

    model().set(setting::dockGlassSurfaces, true);
    TaskbarBackground b = bar(u"Light"_s);
    EXPECT_EQ(b.kind, TaskbarBackground::Kind::DockGlass);
    // The glass strength from the model, not the 0.8 passed in.
    EXPECT_DOUBLE_EQ(b.opacity, 0.6);
    ASSERT_TRUE(b.tint);
    EXPECT_EQ(b.tint->rgb(), QColor(0x90, 0x91, 0x96).rgb()); // the surface's own colour
    EXPECT_DOUBLE_EQ(b.tintOpacity, 0.3);

    // Without dock glass the style setting decides on the tint: "Untinted" has none, "Tinted" has
    // one.
    model().set(setting::dockGlassSurfaces, false);
    model().set(setting::glassEffectStyle, u"Untinted"_s);
    b = bar(u"Light"_s);
    EXPECT_EQ(b.kind, TaskbarBackground::Kind::NativeGlass);
    EXPECT_FALSE(b.tint);
    model().set(setting::glassEffectStyle, u"Tinted"_s);
    b = bar(u"Light"_s);
    ASSERT_TRUE(b.tint);
    EXPECT_EQ(b.tint->rgb(), QColor(0x10, 0x20, 0x30).rgb()); // the model's base colour

    // Dock glass without glass is the solid look; the speed level can take glass away.
    model().set(setting::glassEffectEnabled, false);
    model().set(setting::dockGlassSurfaces, true);
    EXPECT_EQ(bar(u"Light"_s).kind, TaskbarBackground::Kind::Solid);
    model().set(setting::glassEffectEnabled, true);
    // The glass setting itself is still on here, so the solid look results from the speed level
    // alone.
    speedTurnsOff("glass");
    EXPECT_EQ(bar(u"Light"_s).kind, TaskbarBackground::Kind::Solid);
}

} // namespace
} // namespace deze::appearance

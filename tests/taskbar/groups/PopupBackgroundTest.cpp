/*
 * Checks what is painted behind a group's pop-up and behind the bar. The first test changes
 * settings and reads the GroupPopupBackground worked out from them: the base, its opacity, the
 * window's opacity and the colour layer. The second paints the bar's background into a small image
 * and compares one pixel.
 */
#include "../TaskbarFixture.h"
#include "model/SpeedOverrides.h"
#include "taskbar/groups/GroupPopupBackground.h"
#include "taskbar/view/views/BarSurfaces.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze {
namespace {

class Backgrounds : public test::TaskbarFixture {
protected:
    // The machine-speed level's own value for `item`: off.
    void speedTurnsOff(const char* item)
    {
        (void)defaults().setValue(speedOverrideSwitchKey(QString::fromLatin1(item), 0), true);
        (void)defaults().setValue(u"machineSpeedLevel"_s, qlonglong(0));
        // The two values were written to the defaults, not through the model, so the model is told
        // to take them up.
        model().applyMachineSpeedChange();
    }
};

TEST_F(Backgrounds, AGroupPopupIsGlassOrTheTaskbarsLookUnderTheGroupsColour)
{
    // The id is the key under which the tests below store the group's colour in `liveTabColors`.
    const RunningAppGroup group {
        .id = u"custom:k"_s, .appName = u"Work"_s, .windows = {}, .isCustom = true
    };
    model().set(setting::groupGlassEffectStrength, 0.4);
    model().set(setting::groupPopupOpacity, 0.94);
    model().set(setting::glassGroupPopups, true);
    model().set(setting::dockGlassSurfaces, true);
    GroupPopupBackground b = GroupPopupBackground::of(model(), group);
    EXPECT_EQ(b.base, GroupPopupBackground::Base::DockGlass);
    EXPECT_DOUBLE_EQ(b.baseOpacity, 0.4);
    // Over glass the window stays opaque although the pop-up opacity is 0.94; that setting takes
    // effect with the taskbar's look further down.
    EXPECT_DOUBLE_EQ(b.windowOpacity, 1.0);
    model().set(setting::dockGlassSurfaces, false);
    EXPECT_EQ(GroupPopupBackground::of(model(), group).base, GroupPopupBackground::Base::NativeGlass);

    model().set(setting::glassGroupPopups, false);
    b = GroupPopupBackground::of(model(), group);
    EXPECT_EQ(b.base, GroupPopupBackground::Base::TaskbarLook);
    EXPECT_DOUBLE_EQ(b.baseOpacity, 1.0); // whatever the glass strength
    EXPECT_DOUBLE_EQ(b.windowOpacity, 0.94);

    // The speed level turns glass pop-ups off although the setting is on.
    model().set(setting::glassGroupPopups, true);
    // The switch is on here, so the glass goes because of the speed level and not because of the
    // setting.
    speedTurnsOff("glassGroupPopups");
    EXPECT_EQ(GroupPopupBackground::of(model(), group).base, GroupPopupBackground::Base::TaskbarLook);

    // The colour layer: none for "Default", a custom colour at the tab colour opacity.
    model().set(setting::tabColorOpacity, 0.5);
    model().modify(state::liveTabColors, [](StringMap& colours) { colours[u"custom:k"_s] = u"Default"_s; });
    EXPECT_FALSE(GroupPopupBackground::of(model(), group).color);
    model().modify(
        state::liveTabColors, [](StringMap& colours) { colours[u"custom:k"_s] = u"Custom:#336699"_s; });
    b = GroupPopupBackground::of(model(), group);
    ASSERT_TRUE(b.color);
    // rgb() leaves the alpha out, so this compares the colour alone; its strength is a separate
    // value, taken from the tab colour opacity of 0.5.
    EXPECT_EQ(b.color->rgb(), QColor(0x33, 0x66, 0x99).rgb());
    EXPECT_DOUBLE_EQ(b.colorOpacity, 0.5);
}

// The bar itself draws the one background: its colour mode, and glass that its opacity leaves
// alone.
TEST_F(Backgrounds, TheBarsOwnBackgroundFollowsTheColourModeAndTheGlass)
{
    // Paints on black and reads a pixel in the middle, clear of the edges. A background that is
    // not fully opaque would come out darker than its own colour.
    const auto barPixel = [&] {
        QImage image(4, 4, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        QPainter painter(&image);
        QPainterPath area;
        area.addRect(QRectF(0, 0, 4, 4));
        taskbar::BarSurfaces::paintTaskbarBackground(painter, area, model(), false, false);
        painter.end();
        return image.pixelColor(2, 2);
    };
    model().set(setting::glassEffectEnabled, false);
    model().set(setting::barOpacity, 1.0);
    model().set(setting::interfaceBaseColor, u"#FF0000"_s);
    model().set(setting::interfaceBaseColorMode, u"Default"_s);
    EXPECT_EQ(barPixel().rgb(), QColor::fromRgbF(0.1f, 0.11f, 0.13f).rgb())
        << "the dark mode ignores the colour";
    // The stored colour is the same red as before; the mode alone decides whether it is used.
    model().set(setting::interfaceBaseColorMode, u"Light"_s);
    EXPECT_EQ(barPixel().rgb(), QColor(Qt::red).rgb());

    model().set(setting::glassEffectEnabled, true);
    const QColor glass = barPixel();
    // Glass does not come out as the plain red, and the pixel is kept to show that a drop of the
    // bar's opacity from 1.0 to 0.2 leaves it unchanged.
    EXPECT_NE(glass.rgb(), QColor(Qt::red).rgb());
    model().set(setting::barOpacity, 0.2);
    EXPECT_EQ(barPixel().rgb(), glass.rgb()) << "the bar's opacity is the solid look's";
}

} // namespace
} // namespace deze

/*
 * Checks the two parsers for hexadecimal colours, then the taskbar edge colours chosen from the
 * model's settings. The parsers agree on readable text but differ in their fallbacks, and
 * colorFromHex also takes a brightness factor. The edge tests write settings into a model on the
 * simulated platform and ask twice: taskbarEdgeColor always gives a colour, while edgeLayerColor
 * may give none.
 */
#include "appearance/HexColors.h"
#include "appearance/TaskbarPalette.h"
#include "model/AppModel.h"
#include "support/SimFixture.h"

#include <gtest/gtest.h>

namespace deze::appearance {
namespace {

using namespace Qt::StringLiterals;

// The tolerance of 0.002 is about half of one 8-bit step (1/255 is roughly 0.0039), so a channel
// that is off by one fails. Alpha has to be opaque too.
void expectRgb(const QColor& c, double r, double g, double b, const char* what)
{
    EXPECT_NEAR(c.redF(), r, 0.002) << what;
    EXPECT_NEAR(c.greenF(), g, 0.002) << what;
    EXPECT_NEAR(c.blueF(), b, 0.002) << what;
    EXPECT_NEAR(c.alphaF(), 1.0, 0.0001) << what;
}

TEST(HexColors, SpellingsOfTheSameColour)
{
    // The # signs are optional, may be repeated at either end, and letter case does not matter.
    for (const char* text : { "#1E90FF", "1E90FF", "##1E90FF##", "#1e90ff" }) {
        expectRgb(colorFromHex(QString::fromLatin1(text), 1.0), 0x1E / 255.0, 0x90 / 255.0, 1.0, text);
        EXPECT_EQ(nsColorFromHex(QString::fromLatin1(text)), QColor(0x1E, 0x90, 0xFF)) << text;
    }
}

TEST(HexColors, UnreadableStringsGiveEachParsersFallback)
{
    // Signed strings: both parsers once read "+ABCDE" as #0ABCDE and disagreed on "-00001";
    // a colour is exactly six hexadecimal digits now.
    for (const char* text :
        { "#FFF", "#1E90FF80", "#GG0000", "+ABCDE", "-00000", "-00001", "", "#", " 1E90F" }) {
        // The wrong lengths include eight digits, so an alpha part is not accepted. " 1E90F" has
        // six characters, yet the space is no digit. The two fallbacks differ: a near-black here,
        // a light gray from nsColorFromHex.
        expectRgb(colorFromHex(QString::fromLatin1(text), 1.0), 0.1, 0.11, 0.13, text);
        EXPECT_EQ(nsColorFromHex(QString::fromLatin1(text)), QColor(0xD3, 0xD3, 0xD3)) << text;
    }
}

TEST(HexColors, BrightnessScalesAndClampsOnlyReadableColours)
{
    expectRgb(colorFromHex(u"#FFFFFF", 0.6), 0.6, 0.6, 0.6, "white at 0.6");
    // 0x80 is 128/255, about 0.502; times 3 gives 1.506, which is clamped to 1.0.
    expectRgb(colorFromHex(u"#808080", 3.0), 1.0, 1.0, 1.0, "gray at 3");
    // The fallback is scaled as well: 0.1, 0.11 and 0.13 are halved to 0.05, 0.055 and 0.065.
    expectRgb(colorFromHex(u"nonsense", 0.5), 0.05, 0.055, 0.065, "fallback at 0.5");
}

class EdgeColors : public test::SimFixture {
protected:
    AppModel model { platform() };
    TaskbarPalette palette;
};

TEST_F(EdgeColors, ByMode)
{
    const std::pair<const char*, QColor> fixed[] = {
        { "Black", QColor(Qt::black) },
        { "Dark Gray", QColor::fromRgbF(0.19f, 0.19f, 0.19f) },
        { "Gray", QColor::fromRgbF(0.5f, 0.5f, 0.5f) },
        { "Light Gray", QColor::fromRgbF(0.72f, 0.72f, 0.72f) },
        { "White", QColor(Qt::white) },
    };
    // The mode is stored as its display text, so these spellings are what the lookup has to match.
    // The palette is left at its defaults, under which White stays pure white.
    for (const auto& [mode, colour] : fixed) {
        model.set(setting::edgeColorMode, QString::fromLatin1(mode));
        EXPECT_EQ(taskbarEdgeColor(model, palette), colour) << mode;
        EXPECT_EQ(edgeLayerColor(model, palette), colour) << mode;
    }
    model.set(setting::edgeColorMode, u"Default"_s);
    EXPECT_NEAR(taskbarEdgeColor(model, palette).alphaF(), 0.3, 0.01);
    // No value means that no layer is wanted, which differs from the transparent colour that Glass
    // gives.
    EXPECT_FALSE(edgeLayerColor(model, palette).has_value());

    // Neon is none of the modes above, so the colour comes from the edgeColor setting, and
    // unreadable text there ends in the fallback of colorFromHex.
    model.set(setting::edgeColorMode, u"Neon"_s);
    model.set(setting::edgeColor, u"#FF0000"_s);
    EXPECT_EQ(taskbarEdgeColor(model, palette), QColor(255, 0, 0));
    model.set(setting::edgeColor, u"garbage"_s);
    expectRgb(taskbarEdgeColor(model, palette), 0.1, 0.11, 0.13, "custom fallback");
}

TEST_F(EdgeColors, GlassIsClearOnlyWhileGlassIsActive)
{
    model.set(setting::edgeColorMode, u"Glass"_s);
    model.set(setting::glassEffectEnabled, true);
    EXPECT_EQ(taskbarEdgeColor(model, palette).alpha(), 0);
    model.set(setting::glassEffectEnabled, false);
    // With the effect off, Glass gets the same 0.3 alpha as Default instead of vanishing.
    EXPECT_NEAR(taskbarEdgeColor(model, palette).alphaF(), 0.3, 0.01);
    // The background builders add a clear layer either way.
    EXPECT_EQ(edgeLayerColor(model, palette), QColor(Qt::transparent));
}

TEST_F(EdgeColors, WhiteFollowsTheLightTextColour)
{
    model.set(setting::edgeColorMode, u"White"_s);
    palette.light = true;
    // With a light palette, the stored text colour replaces the fixed white that the same mode
    // gives in ByMode.
    palette.storedColor = u"#112233"_s;
    EXPECT_EQ(taskbarEdgeColor(model, palette), QColor(0x11, 0x22, 0x33));
}

} // namespace
} // namespace deze::appearance

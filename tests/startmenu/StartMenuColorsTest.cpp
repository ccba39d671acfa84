/*
 * Pins how the Start Menu turns stored text and settings into colours. The first tests call
 * StartMenuColors with plain values: text becomes a colour or nothing, and a shaded or text box
 * colour can fall back to one the caller passes in. The fixture test goes through a model instead,
 * changing the glass settings step by step and asking for a surface after each change, so its
 * later steps build on settings left by the earlier ones.
 */
#include "startmenu/StartMenuColors.h"

#include "model/AppModel.h"
#include "support/SimModelFixture.h"

using namespace Qt::StringLiterals;

namespace deze::test {
namespace {

using startmenu::StartMenuArea;
using startmenu::StartMenuColors;
using startmenu::StartMenuSurface;

TEST(StartMenuColors, TheHexadecimalRule)
{
    struct Case {
        const char* text;
        std::optional<QRgb> rgb;
    };
    // Hash signs at the ends are dropped, then exactly six characters must remain. A sign counts
    // as one of the six: "+0FF00" reads as 0x0FF00, which is green, and "-00001" is minus one,
    // whose low 24 bits are FFFFFF. "0x12AB" has six characters too but is refused, as is a blank
    // in the middle.
    const Case cases[] = {
        { "#909196", qRgb(0x90, 0x91, 0x96) },
        { "##12AB34#", qRgb(0x12, 0xAB, 0x34) },
        { "1a1c21", qRgb(0x1A, 0x1C, 0x21) },
        { "+0FF00", qRgb(0, 0xFF, 0) },
        { "-00001", qRgb(0xFF, 0xFF, 0xFF) },
        { "12AB3", std::nullopt },
        { "12AB34FF", std::nullopt },
        { "0x12AB", std::nullopt },
        { "blue", std::nullopt },
        { "#12 AB3", std::nullopt },
    };
    for (const auto& c : cases) {
        const auto color = StartMenuColors::hexColor(QString::fromLatin1(c.text));
        EXPECT_EQ(color.has_value(), c.rgb.has_value()) << c.text;
        if (color && c.rgb) {
            EXPECT_EQ(color->rgba(), *c.rgb | 0xFF000000u) << c.text;
        }
    }
}

TEST(StartMenuColors, TheShadedBaseColourIsCappedAndOnlyInModesWithABase)
{
    const QColor fallback = StartMenuColors::defaultColor(StartMenuArea::placesColumn);
    const QColor shaded = StartMenuColors::interfaceBaseShadedColor(u"Light"_s, u"#909196"_s, fallback, 0.65);
    // 0x90 is 144, so red comes to about 0.367. QColor stores 16-bit channels, hence the
    // tolerance.
    EXPECT_NEAR(shaded.redF(), 144 / 255.0 * 0.65, 1e-3);
    EXPECT_NEAR(shaded.greenF(), 145 / 255.0 * 0.65, 1e-3);
    EXPECT_NEAR(shaded.blueF(), 150 / 255.0 * 0.65, 1e-3);
    const QColor bright
        = StartMenuColors::interfaceBaseShadedColor(u"Custom"_s, u"#F0F8FF"_s, fallback, 1.05);
    EXPECT_EQ(bright.rgba(), qRgb(0xFC, 0xFF, 0xFF)); // 240 × 1.05 = 252; the rest held at 255
    EXPECT_EQ(
        StartMenuColors::interfaceBaseShadedColor(u"Default"_s, u"#909196"_s, fallback, 0.65), fallback);
    EXPECT_EQ(StartMenuColors::interfaceBaseShadedColor(u"Deze"_s, u"12AB3"_s, fallback, 0.65), fallback);
}

TEST(StartMenuColors, TheTextBoxColourByModeAndStoredColour)
{
    const QColor control(Qt::darkCyan);
    const QColor grey30 = QColor::fromRgbF(0.3f, 0.3f, 0.3f);
    const QColor grey235 = QColor::fromRgbF(0.235f, 0.235f, 0.235f);
    const QColor stored = QColor(0x1A, 0x1C, 0x21);
    struct Case {
        const char* mode;
        std::optional<QString> stored;
        QColor expected;
    };
    // Light ignores the stored colour, and so does Default, which takes the control's. Modern has
    // its own grey only while nothing is stored: text that is stored but unreadable, such as
    // "blue", gives the control's colour, not the grey.
    const Case cases[] = {
        { "Light", std::nullopt, grey30 },
        { "Light", u"#1A1C21"_s, grey30 },
        { "Modern", std::nullopt, grey235 },
        { "Modern", u"#1A1C21"_s, stored },
        { "Modern", u"blue"_s, control },
        { "Custom", std::nullopt, control },
        { "Deze", u"#1A1C21"_s, stored },
        { "Default", u"#1A1C21"_s, control },
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            StartMenuColors::startMenuTextBoxColor(QString::fromLatin1(c.mode), c.stored, control).rgba(),
            c.expected.rgba())
            << c.mode;
}

class StartMenuSurfaceTest : public SimModelFixture { };

TEST_F(StartMenuSurfaceTest, GlassDockGlassOrTheShadedFillPerArea)
{
    // Glass on by default, untinted.
    auto surface = StartMenuColors::startMenuSurface(model(), StartMenuArea::header);
    EXPECT_EQ(surface.kind, StartMenuSurface::Kind::glass);
    EXPECT_EQ(surface.colorOpacity, 0.0);
    EXPECT_EQ(surface.opacity, model().menuGlassEffectStrength());
    model().set(setting::glassEffectStyle, u"Tinted"_s);
    surface = StartMenuColors::startMenuSurface(model(), StartMenuArea::header);
    EXPECT_EQ(surface.color.rgb(), qRgb(0x90, 0x91, 0x96));
    EXPECT_EQ(surface.colorOpacity, model().menuGlassTintStrength());

    // With the dock's glass only the frame carries glass.
    model().set(setting::dockGlassSurfaces, true);
    EXPECT_EQ(StartMenuColors::startMenuSurface(model(), StartMenuArea::frame).kind,
        StartMenuSurface::Kind::dockGlass);
    for (const auto area : { StartMenuArea::header, StartMenuArea::body, StartMenuArea::listColumn,
             StartMenuArea::placesColumn })
        EXPECT_EQ(StartMenuColors::startMenuSurface(model(), area).kind, StartMenuSurface::Kind::clear);

    // The dock's glass setting is still on here, so turning glass off has to win over it: the body
    // gets a fill, not a clear surface. Its shade is 0.48 of the base colour, so red is about
    // 0.271.
    model().set(setting::glassEffectEnabled, false);
    surface = StartMenuColors::startMenuSurface(model(), StartMenuArea::body);
    EXPECT_EQ(surface.kind, StartMenuSurface::Kind::fill);
    EXPECT_EQ(surface.opacity, model().menuOpacity());
    EXPECT_NEAR(surface.color.redF(), 144 / 255.0 * 0.48, 1e-3);
}

} // namespace
} // namespace deze::test

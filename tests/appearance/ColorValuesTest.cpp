/*
 * Pins down how colour text is read, cleaned up and written, mostly as tables of input and
 * expected output. Two rules differ on purpose of use: task colours keep names and use a "Custom:"
 * prefix, while text colours come out as a hash and six digits, with black for what can't be read.
 * Out-of-range and NaN numbers are covered as well, since each function settles them in its own
 * way.
 */
#include "appearance/ColorValues.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Qt::StringLiterals;

namespace deze::appearance {
namespace {

// Surrounding white space goes, hex digits become upper case and a bare "#" gains the prefix. Text
// that starts like a colour but lacks six hex digits is refused; text that doesn't is taken for a
// name.
TEST(ColorValues, CustomColoursNormaliseWithCaseSensitivePrefixes)
{
    const struct {
        QString in;
        std::optional<QString> out;
    } cases[] = {
        { u"  #0d1f36\n"_s, u"Custom:#0D1F36"_s },
        { u"Custom:#183965"_s, u"Custom:#183965"_s },
        { u"Default"_s, u"Default"_s },
        { u" Red "_s, u"Red"_s },
        { u"#12345"_s, std::nullopt },
        { u"Custom:#1234567"_s, std::nullopt },
        { u"#GGGGGG"_s, std::nullopt },
        { u""_s, std::nullopt },
        { u"   "_s, std::nullopt },
        // Not the prefix: a name, passed on as it is.
        { u"custom:#abcdef"_s, u"custom:#abcdef"_s },
    };
    for (const auto& c : cases)
        EXPECT_EQ(normalizedCustomColor(c.in), c.out) << c.in.toStdString();
}

// There is no failure value here: what can't be read becomes black. "ff8800" without its hash is
// unreadable, while "#Custom:ff8800" still yields its digits.
TEST(ColorValues, TextColoursNormaliseToHashAndSixDigits)
{
    const struct {
        QString in;
        QString out;
    } cases[] = {
        { u"#ffffff"_s, u"#FFFFFF"_s },
        { u"Custom:#ff8800"_s, u"#FF8800"_s },
        { u"ff8800"_s, u"#000000"_s },
        { u"#Custom:ff8800"_s, u"#FF8800"_s },
        { u"#FF880"_s, u"#000000"_s },
        { u"custom:#ff8800"_s, u"#000000"_s },
    };
    for (const auto& c : cases)
        EXPECT_EQ(normalizedTextColorHex(c.in), c.out) << c.in.toStdString();
}

// Opacity is held between 0 and 1, and NaN counts as 0, so the text turns transparent. An
// unreadable colour turns black but keeps the opacity asked for.
TEST(ColorValues, TextItemsTakeTheirColourAndTheClampedOpacity)
{
    const struct {
        QString text;
        double opacity;
        QRgb rgb;
        double alpha;
    } cases[] = {
        { u"#FF0000"_s, 1.0, 0xFF0000, 1.0 },
        { u"#FF0000"_s, 0.4, 0xFF0000, 0.4 },
        { u"#FF0000"_s, 1.7, 0xFF0000, 1.0 },
        { u"#FF0000"_s, -0.2, 0xFF0000, 0.0 },
        { u"Custom:#00ff00"_s, 1.0, 0x00FF00, 1.0 },
        { u"Blue"_s, 0.5, 0x000000, 0.5 },
        { u"#FF0000"_s, std::numeric_limits<double>::quiet_NaN(), 0xFF0000, 0.0 },
    };
    for (const auto& c : cases) {
        const QColor color = textItemNSColor(c.text, c.opacity);
        // The mask drops the alpha byte that rgb() also carries, so colour and opacity are judged
        // apart.
        EXPECT_EQ(color.rgb() & 0xFFFFFF, c.rgb) << c.text.toStdString() << " " << c.opacity;
        // The tolerance allows for alpha kept in steps of 1/255, where 0.5 becomes 128/255, about
        // 0.502.
        EXPECT_NEAR(color.alphaF(), c.alpha, 0.005) << c.text.toStdString() << " " << c.opacity;
    }
}

TEST(ColorValues, HexTextRoundsHalvesUpAndClamps)
{
    // Half of 255 is 127.5, which rounds up to 128, or 80 in hex.
    EXPECT_EQ(hexColorString(QColor::fromRgbF(1.0f, 0.5f, 0.0f)), u"#FF8000"_s);
    EXPECT_EQ(hexColorString(QColor(Qt::white)), u"#FFFFFF"_s);
    // 0.2 × 255 is 51, or 33 in hex. The alpha of 0.3 leaves no trace in the text.
    EXPECT_EQ(hexColorString(QColor::fromRgbF(1.0f, 0.0f, 0.2f, 0.3f)), u"#FF0033"_s);
    // Extended-range components are held at the ends of the scale.
    EXPECT_EQ(hexColorString(QColor::fromRgbF(1.4f, -0.3f, 0.5f)), u"#FF0080"_s);
    // An invalid colour is written as black.
    EXPECT_EQ(hexColorString(QColor()), u"#000000"_s);
}

TEST(ColorValues, TaskColourNamesMatchExactly)
{
    EXPECT_EQ(liveTabColorFromRawValue(u"Default"_s), LiveTabColor::defaultColor);
    EXPECT_EQ(liveTabColorFromRawValue(u"Gray"_s), LiveTabColor::gray);
    for (const QString& text : { u"default"_s, u"red"_s, u" Red"_s, u""_s })
        EXPECT_FALSE(liveTabColorFromRawValue(text)) << text.toStdString();
    // "Default" is a valid name without a colour of its own, so callers must be ready for an empty
    // result from a name that parsed.
    EXPECT_FALSE(color(LiveTabColor::defaultColor));
    EXPECT_EQ(colorForTabColorName(u"Red"_s), color(LiveTabColor::red));
    // Hex digits may be lower case, but the prefix may not: "custom:#12ab34" is among the texts
    // below that give no colour.
    EXPECT_EQ(colorForTabColorName(u"Custom:#12ab34"_s)->rgb(), QColor(0x12, 0xAB, 0x34).rgb());
    for (const auto& none : { std::optional<QString>(u"Default"_s),
             std::optional<QString>(u"Custom:#12ab3"_s), std::optional<QString>(u"custom:#12ab34"_s),
             std::optional<QString>(u"Teal"_s), std::optional<QString>() })
        EXPECT_FALSE(colorForTabColorName(none)) << none.value_or(u"(none)"_s).toStdString();
}

// The named colour Blue is not kept for a highlight and falls back to "Default", while hex text
// gains its prefix.
TEST(ColorValues, AppearanceIsNormalisedForStoringAndExport)
{
    DezeColorAppearance record;
    record.activeColor = u"Blue"_s;
    record.inactiveColor = u"#aabbcc"_s;
    record.activeOpacity = -0.5;
    record.inactiveOpacity = 0.2;
    record.tabOpacity = 1.3;
    record.taskbarImageTransparency = std::numeric_limits<double>::quiet_NaN();
    record.glass = true;
    record.allWindowsGlyph = u"star"_s;
    const auto safe = normalized(record);
    EXPECT_EQ(safe.activeColor, u"Default"_s);
    EXPECT_EQ(safe.inactiveColor, u"Custom:#AABBCC"_s);
    EXPECT_EQ(safe.activeOpacity, 0.0);
    EXPECT_EQ(safe.inactiveOpacity, 0.2);
    EXPECT_EQ(safe.tabOpacity, 1.0);
    // NaN becomes 1 here, not 0 as it does for text opacity.
    EXPECT_EQ(safe.taskbarImageTransparency, 1.0);
    // An absent value stays absent instead of being filled in; once set to 4.0 it is clamped like
    // the others.
    EXPECT_FALSE(safe.menuImageTransparency);
    EXPECT_EQ(safe.glass, true);
    EXPECT_EQ(safe.allWindowsGlyph, u"star"_s);
    record.menuImageTransparency = 4.0;
    EXPECT_EQ(normalized(record).menuImageTransparency, 1.0);
}

} // namespace
} // namespace deze::appearance

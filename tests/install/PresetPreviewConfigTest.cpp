/*
 * Builds a preview config from setting lines and checks the fields that come out, with one table
 * row for each reading rule. The lines are applied in order over the defaults, so a later line
 * wins, and a value that cannot be read leaves the field as it was. A preset's name can overrule
 * its lines, as Top Classic does. The last test takes the helpers that split a line and read a
 * number on their own.
 */
#include "install/presets/DezePresetPreviewConfig.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace deze::install::presets {
namespace {

using Edge = DezePresetPreviewConfig::Edge;

// check is a function, so that each row looks only at the fields its rule touches.
struct ParseCase {
    const char* label;
    QStringList lines;
    std::optional<QString> name;
    std::function<void(const DezePresetPreviewConfig&)> check;
};

class PresetPreviewConfigTest : public testing::TestWithParam<ParseCase> { };

TEST_P(PresetPreviewConfigTest, ReadsTheLinesItKnowsAndKeepsTheRest)
{
    // The config is a temporary that lives until check returns, so a check must not keep a
    // reference to it.
    GetParam().check(DezePresetPreviewConfig(GetParam().lines, GetParam().name));
}

// 144, 145 and 150 are hex 90, 91 and 96: the #909196 that the base colour lines give as their
// default.
const QColor defaultBase = QColor::fromRgbF(144 / 255.0, 145 / 255.0, 150 / 255.0);

// An opacity of 0.01 is raised to the floor of 0.08. "90%", "abc" and "nan" are not accepted as
// numbers, so the value from before stays, 0.97 for the taskbar. "Middle" is no known location, so
// the "Bottom" read before it remains. Setting names are case-sensitive: "taskbar location" is
// passed over and the edge stays at the top. A colour is found among other words, but only with
// its #.
INSTANTIATE_TEST_SUITE_P(Lines, PresetPreviewConfigTest,
    testing::Values(
        ParseCase { "NoLines", {}, std::nullopt,
            [](const DezePresetPreviewConfig& c) {
                // These are the starting values the other rows build on. A changed default also
                // breaks the rows that expect a bad value to leave it alone.
                EXPECT_EQ(c.edge, Edge::top);
                EXPECT_TRUE(c.startAtLeading);
                EXPECT_TRUE(c.glassEnabled);
                EXPECT_TRUE(c.showTitles);
                EXPECT_TRUE(c.blueStrips);
                EXPECT_TRUE(c.useGradient);
                EXPECT_FALSE(c.showTime);
                EXPECT_FALSE(c.showMedia);
                EXPECT_FALSE(c.startMenuRightPane);
                EXPECT_EQ(c.taskbarColor, defaultBase);
                EXPECT_EQ(c.startMenuColor, defaultBase);
                EXPECT_DOUBLE_EQ(c.taskbarOpacity, 0.97);
                EXPECT_EQ(c.badgeColor.rgb(), 0xFFFF3B30u);
            } },
        ParseCase { "BottomWithMediaOnTheTaskbar",
            { u"Taskbar Location: Bottom (default Top)"_s, u"Media Slider: Taskbar (default Overflow)"_s },
            std::nullopt,
            [](const DezePresetPreviewConfig& c) {
                // Both lines carry a bracketed default that contradicts their value; reading it
                // would give the top edge again.
                EXPECT_EQ(c.edge, Edge::bottom);
                EXPECT_TRUE(c.startAtLeading);
                EXPECT_TRUE(c.showMedia);
            } },
        ParseCase { "LeftSideBeta", { u"Taskbar Location: Left Side (Beta)"_s }, std::nullopt,
            [](const DezePresetPreviewConfig& c) {
                EXPECT_EQ(c.edge, Edge::left);
                EXPECT_TRUE(c.startAtLeading);
            } },
        ParseCase { "RightSideBeta", { u"Taskbar Location: Right Side (Beta)"_s }, std::nullopt,
            [](const DezePresetPreviewConfig& c) {
                // The right side is the one named edge here that also moves the start to the other
                // end; the left side keeps it leading.
                EXPECT_EQ(c.edge, Edge::right);
                EXPECT_FALSE(c.startAtLeading);
            } },
        ParseCase { "ShortKeyEndingInR", { u"Taskbar Location: topR"_s }, std::nullopt,
            [](const DezePresetPreviewConfig& c) {
                // The final R turns only the start around, and the edge is still read as top.
                EXPECT_EQ(c.edge, Edge::top);
                EXPECT_FALSE(c.startAtLeading);
            } },
        ParseCase { "UnknownLocationChangesNothing",
            { u"Taskbar Location: Bottom"_s, u"Taskbar Location: Middle"_s }, std::nullopt,
            [](const DezePresetPreviewConfig& c) { EXPECT_EQ(c.edge, Edge::bottom); } },
        ParseCase { "OpacityClampedToItsFloor", { u"Taskbar Opacity: 0.01"_s }, std::nullopt,
            [](const DezePresetPreviewConfig& c) { EXPECT_DOUBLE_EQ(c.taskbarOpacity, 0.08); } },
        ParseCase { "PercentIsNoNumber", { u"Taskbar Opacity: 90%"_s }, std::nullopt,
            [](const DezePresetPreviewConfig& c) { EXPECT_DOUBLE_EQ(c.taskbarOpacity, 0.97); } },
        ParseCase { "WordIsNoNumber", { u"Taskbar Opacity: abc"_s }, std::nullopt,
            [](const DezePresetPreviewConfig& c) { EXPECT_DOUBLE_EQ(c.taskbarOpacity, 0.97); } },
        ParseCase { "NotANumberKeepsTheValue", { u"Start Menu Opacity: nan"_s }, std::nullopt,
            [](const DezePresetPreviewConfig& c) { EXPECT_DOUBLE_EQ(c.startMenuOpacity, 0.85); } },
        ParseCase { "NumbersWithoutTheirDefault", { u"Taskbar Glass Tint: 0.75 (default 0.30)"_s }, std::nullopt,
            [](const DezePresetPreviewConfig& c) { EXPECT_DOUBLE_EQ(c.taskbarGlassTint, 0.75); } },
        ParseCase { "LowerCaseNameIgnored", { u"taskbar location: Bottom"_s }, std::nullopt,
            [](const DezePresetPreviewConfig& c) { EXPECT_EQ(c.edge, Edge::top); } },
        ParseCase { "GlassYes", { u"Glass Effect: Off"_s, u"Glass Effect: YES"_s }, std::nullopt,
            [](const DezePresetPreviewConfig& c) { EXPECT_TRUE(c.glassEnabled); } },
        ParseCase { "ColourInsideWords", { u"Edge Color: dark #4d4d4d grey"_s }, std::nullopt,
            [](const DezePresetPreviewConfig& c) { EXPECT_EQ(c.edgeColor.rgb(), 0xFF4D4D4Du); } },
        ParseCase { "ColourWithoutHashKeepsTheDefault", { u"Edge Color: 4D4D4D"_s }, std::nullopt,
            [](const DezePresetPreviewConfig& c) { EXPECT_EQ(c.edgeColor.rgb(), 0xFF808080u); } },
        ParseCase { "DefaultColourNeverRead", { u"Interface Base Color: none (default #909196)"_s }, std::nullopt,
            [](const DezePresetPreviewConfig& c) { EXPECT_EQ(c.taskbarColor, defaultBase); } },
        ParseCase { "BaseColourIntoBothSurfaces", { u"Interface Base Color: #340A41 (default #909196)"_s },
            std::nullopt,
            [](const DezePresetPreviewConfig& c) {
                // One line sets both surfaces. The code in brackets must not be taken, as it would
                // give the default colour again.
                EXPECT_EQ(c.taskbarColor.rgb(), 0xFF340A41u);
                EXPECT_EQ(c.startMenuColor.rgb(), 0xFF340A41u);
            } },
        ParseCase { "TopClassicStaysOpaque", { u"Glass Effect: On"_s, u"Taskbar Opacity: 0.5"_s }, u"Top Classic"_s,
            [](const DezePresetPreviewConfig& c) {
                // The name beats the lines, which ask for glass and an opacity of 0.5. The start
                // menu becomes opaque as well, although no line mentions it.
                EXPECT_FALSE(c.glassEnabled);
                EXPECT_DOUBLE_EQ(c.taskbarOpacity, 1);
                EXPECT_DOUBLE_EQ(c.startMenuOpacity, 1);
            } },
        ParseCase { "LaterTitleLineWins",
            { u"Windows-style Taskbar Mode: On (default Off)"_s, u"Taskbar Labels: On"_s }, std::nullopt,
            [](const DezePresetPreviewConfig& c) { EXPECT_TRUE(c.showTitles); } },
        ParseCase { "UnlabelledSingleWindowsHideTitles",
            { u"Taskbar Labels: On"_s, u"Group Single Windows Without Labels: On (default Off)"_s }, std::nullopt,
            [](const DezePresetPreviewConfig& c) { EXPECT_FALSE(c.showTitles); } },
        ParseCase { "JustGlass", {
                                     u"Taskbar Location: Bottom (default Top)"_s,
                                     u"Taskbar Magnification: Swell (default None)"_s,
                                     u"Use Taskbar Gradient: Off (default On)"_s,
                                     u"Blue Window Strips: Off (default On)"_s,
                                     u"Notification Badge Color: #D94B45 (default #FF3B30)"_s,
                                 },
            u"Just Glass"_s,
            [](const DezePresetPreviewConfig& c) {
                // Off has to win over the "default On" in the same line, and the badge takes
                // D94B45, not the FF3B30 in brackets. No line speaks of glass, so it stays on by
                // default.
                EXPECT_TRUE(c.magnification);
                EXPECT_FALSE(c.useGradient);
                EXPECT_FALSE(c.blueStrips);
                EXPECT_EQ(c.badgeColor.rgb(), 0xFFD94B45u);
                EXPECT_TRUE(c.glassEnabled);
            } }),
    [](const testing::TestParamInfo<ParseCase>& param) { return std::string(param.param.label); });

TEST(PresetSettingLineParts, NumbersUseTheWholeValueInTheCLocale)
{
    // The comparisons are exact: 1e-1 has to give the same double as the literal 0.1.
    EXPECT_EQ(wholeNumber(u"0.5"_s), 0.5);
    EXPECT_EQ(wholeNumber(u"1e-1"_s), 0.1);
    // A decimal comma is refused whatever the system's language. Blanks are refused too, so a
    // caller has to trim the value first, and an empty string gives no number instead of 0.
    EXPECT_FALSE(wholeNumber(u"0,5"_s));
    EXPECT_FALSE(wholeNumber(u" 0.5"_s));
    EXPECT_FALSE(wholeNumber(u"0.5 "_s));
    EXPECT_FALSE(wholeNumber(QString()));
    // Only a bracket that starts with "default" is cut; the one in the next check belongs to the
    // value and stays.
    EXPECT_EQ(withoutDefaultSuffix(u"Edge Mode: Glass (default Gray)"_s), u"Edge Mode: Glass"_s);
    EXPECT_EQ(withoutDefaultSuffix(u"Icon Transparency: 75% (stored opacity 0.25)"_s),
        u"Icon Transparency: 75% (stored opacity 0.25)"_s);
    // A line without a colon has no name and value to split, so the result is empty.
    EXPECT_FALSE(splitPresetSettingLine(u"No colon here"_s));
}

} // namespace
} // namespace deze::install::presets

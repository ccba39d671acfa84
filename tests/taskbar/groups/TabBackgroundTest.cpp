/*
 * Checks what a tab paints behind its icon and which icon a group gets. The first two tests are
 * tables: a row holds the inputs, the expected result and a text that names it on failure. The
 * highlight test takes its colours from the fixture's model, so the settings written at its start
 * hold for the whole table. The icon rule and the painting need no model. Painting is judged by
 * the share of pixels near a colour, so it does not depend on exact shapes.
 */
#include "taskbar/groups/TabBackground.h"
#include "model/AppModel.h"
#include "support/SimModelFixture.h"
#include "taskbar/effects/views/TaskIconPainter.h"
#include "taskbar/groups/GroupIcon.h"
#include "taskbar/groups/views/GroupIconPainter.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze {
namespace {

class TabBackground : public test::SimModelFixture { };

TEST_F(TabBackground, HighlightFollowsTheLitStateItsNameAndTheFallbacks)
{
    // The two looks differ in both colour and opacity, so a row shows which one was picked:
    // 0x007AFF at 0.4 is the active look, the ink or the fallback at 0.1 the inactive one.
    model().set(setting::activeHighlightColor, u"Custom:#007aff"_s);
    model().set(setting::inactiveHighlightColor, u"Default"_s);
    model().set(setting::activeHighlightOpacity, 0.4);
    model().set(setting::inactiveHighlightOpacity, 0.1);
    const QColor ink = Qt::white;
    const struct {
        const char* what;
        // Inverting swaps the looks, so the active one applies when exactly one of the two is
        // true: inactive and inverted gives 0x007AFF, active and inverted gives the white ink.
        bool active, inverted;
        std::optional<QColor> fallback;
        QRgb rgb;
        double alpha;
    } cases[] = {
        { "active", true, false, std::nullopt, 0x007AFF, 0.4 },
        { "inactive, inverted: the active look", false, true, std::nullopt, 0x007AFF, 0.4 },
        { "active, inverted: the inactive look", true, true, std::nullopt, 0xFFFFFF, 0.1 },
        { "inactive, Default: the ink", false, false, std::nullopt, 0xFFFFFF, 0.1 },
        { "inactive, Default, with a fallback", false, false, QColor(0x102030), 0x102030, 0.1 },
    };
    for (const auto& c : cases) {
        const auto layers = compactBackgroundLayers(model(), ink,
            { .isActive = c.active, .inverted = c.inverted, .customColor = std::nullopt,
                .fallbackColor = c.fallback });
        // rgb() fills the top byte with an opaque alpha, 0xFF007AFF for the first row, so the mask
        // is needed before comparing; the real alpha is checked on the next line.
        EXPECT_EQ(layers.highlight.rgb() & 0xFFFFFFu, c.rgb) << c.what;
        EXPECT_NEAR(layers.highlight.alphaF(), c.alpha, 0.005) << c.what;
        EXPECT_FALSE(layers.custom) << c.what;
        EXPECT_EQ(layers.cornerRadius, 4) << c.what;
    }
    // A malformed custom highlight is no colour: the ink stands in; the tab's own colour lies in
    // front at its own opacity.
    model().set(setting::activeHighlightColor, u"Custom:#+ABCDE"_s);
    const auto layers = compactBackgroundLayers(model(), QColor(0x203040),
        { .isActive = true, .customColor = QColor(Qt::red), .customColorOpacity = 0.5 });
    EXPECT_EQ(layers.highlight.rgb() & 0xFFFFFFu, 0x203040u);
    // Stops here when there is no own-colour layer, as the next lines dereference it.
    ASSERT_TRUE(layers.custom);
    EXPECT_EQ(layers.custom->rgb() & 0xFFFFFFu, 0xFF0000u);
    EXPECT_NEAR(layers.custom->alphaF(), 0.5, 0.005);
}

RunningAppItem window(const QString& id)
{
    RunningAppItem w;
    w.id = id;
    return w;
}

TEST(GroupIconRules, FirstApplyingRuleDecides)
{
    using Kind = GroupIconChoice::Kind;
    RunningAppGroup allWindows { .id = u"deze-all-windows"_s, .isCustom = true,
        .customIconGlyph = defaultCustomGroupGlyph };
    RunningAppGroup custom { .id = u"custom:a"_s, .windows = { window(u"w1"_s) }, .isCustom = true,
        .customIconGlyph = defaultCustomGroupGlyph };
    RunningAppGroup otherSymbol = custom;
    otherSymbol.customIconGlyph = u"sf:star.fill"_s;
    RunningAppGroup character = custom;
    character.customIconGlyph = u"★"_s;
    // Same glyph as the custom group but with isCustom left unset, so its row shows that the theme
    // picture and the own hue hang on isCustom, not on the glyph.
    RunningAppGroup appWithGlyph { .id = u"app:x"_s, .customIconGlyph = defaultCustomGroupGlyph };
    RunningAppGroup workspace { .id = u"app:y"_s, .windows = { window(u"workspace:7"_s), window(u"w2"_s) } };
    RunningAppGroup empty { .id = u"app:z"_s };
    const struct {
        const char* what;
        RunningAppGroup group;
        bool theme;
        Kind kind;
        QString text;
        bool ownHue, workspace;
    } cases[] = {
        { "All Windows keeps its icon over a theme", allWindows, true, Kind::AllWindowsIcon, {}, false, false },
        { "theme picture for a custom group", custom, true, Kind::ThemeImage, {}, false, false },
        { "default glyph in its own hue", custom, false, Kind::Symbol, u"square.grid.2x2.fill"_s, true, false },
        { "other symbol in the ink", otherSymbol, false, Kind::Symbol, u"star.fill"_s, false, false },
        { "character", character, false, Kind::Character, u"★"_s, false, false },
        { "not custom: no theme, no own hue", appWithGlyph, true, Kind::Symbol, u"square.grid.2x2.fill"_s, false,
            false },
        { "first window a workspace", workspace, false, Kind::ApplicationIcon, {}, false, true },
        { "no window", empty, false, Kind::ApplicationIcon, {}, false, false },
    };
    for (const auto& c : cases) {
        const GroupIconChoice choice = groupIconChoice(c.group, c.theme);
        EXPECT_EQ(choice.kind, c.kind) << c.what;
        EXPECT_EQ(choice.text, c.text) << c.what;
        EXPECT_EQ(choice.ownHue, c.ownHue) << c.what;
        EXPECT_EQ(choice.workspace, c.workspace) << c.what;
    }
    // The glyph takes 0.64 of the given size: 22 × 0.64 = 14.08.
    EXPECT_DOUBLE_EQ(groupIconGlyphPointSize(22), 14.08);
}

// The share of the image's pixels that are close to `colour`.
double share(const QImage& image, const QColor& colour)
{
    int near = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor p = image.pixelColor(x, y);
            // The comparison yields 0 or 1 and is added to the count. Alpha above 200 leaves out
            // the transparent ground and the soft edges; each channel may be off by up to 29.
            near += p.alpha() > 200 && std::abs(p.red() - colour.red()) < 30
                    && std::abs(p.green() - colour.green()) < 30 && std::abs(p.blue() - colour.blue()) < 30;
        }
    return double(near) / (image.width() * image.height());
}

TEST(GroupIconPainting, DefaultGlyphTakesTheGroupsHueAndOtherSymbolsTheInk)
{
    const auto draw = [](const RunningAppGroup& group, double hue) {
        QImage image(44, 44, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels; clearing it keeps leftovers out of the count.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        TaskIconPainter icons;
        paintGroupIcon(painter, icons, QRectF(0, 0, 44, 44), group, { .ink = Qt::white, .hue = hue });
        return image;
    };
    RunningAppGroup custom { .id = u"custom:a"_s, .isCustom = true, .customIconGlyph = defaultCustomGroupGlyph };
    const QColor hued = groupIconHueColor(0.33);
    // The image has 44 × 44 = 1936 pixels, so more than 0.05 means at least 97 in the group's hue,
    // and the 0.0 below means not a single one near white.
    EXPECT_GT(share(draw(custom, 0.33), hued), 0.05);
    EXPECT_EQ(share(draw(custom, 0.33), Qt::white), 0.0);
    // Only the glyph changes, the hue stays 0.33: another symbol must ignore it and use the ink.
    custom.customIconGlyph = u"sf:star.fill"_s;
    EXPECT_GT(share(draw(custom, 0.33), Qt::white), 0.02);
    EXPECT_EQ(share(draw(custom, 0.33), hued), 0.0);
}

} // namespace
} // namespace deze

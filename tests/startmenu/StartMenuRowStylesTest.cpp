/*
 * Holds the fill, zoom, background opacity and hover tilt of Start Menu rows to fixed numbers. The
 * plain tests pass style, state and zoom in as values, and the table cases name themselves in a
 * failure message. The fixture tests write settings into a model first and then ask for the
 * result. Their checks build on each other, since a setting stays as written until a later call
 * changes it.
 */
#include "startmenu/StartMenuRowStyles.h"

#include "model/AppModel.h"
#include "support/SimModelFixture.h"

#include <limits>

using namespace Qt::StringLiterals;

namespace deze::test {
namespace {

using startmenu::StartMenuRowStyles;
using startmenu::StartMenuZoom;
using Style = StartMenuRowStyles::Style;
using State = StartMenuRowStyles::RowState;

// An opaque ink makes the alpha of a fill equal to the tint strength itself, so the table can list
// plain shares such as 0.05.
const QColor ink = Qt::white;

double alphaOf(const QColor& color)
{
    return color.alphaF();
}

TEST(StartMenuRowStyles, FillsAtRestOnHoverAndPressed)
{
    struct Case {
        const char* what;
        Style style;
        State state;
        double alpha; // of the ink; -1: the pressed colour
    };
    // Fields left out keep their defaults: the plain hovered row reaches 0.05, so tracking and
    // highlights are on unless a case turns them off. Pressed wins over disabled highlights on a
    // menu row, while a hover-only row stays clear when pressed.
    const Case cases[] = {
        { "resting row", Style::menuRow, { .hovered = false }, 0.025 },
        { "hovered row", Style::menuRow, { .hovered = true }, 0.05 },
        { "row that does not track", Style::menuRow, { .hovered = true, .trackHover = false }, 0.025 },
        { "highlights off", Style::menuRow, { .hovered = true, .highlightsEnabled = false }, 0.025 },
        { "pressed with highlights off", Style::menuRow, { .pressed = true, .highlightsEnabled = false },
            -1 },
        { "compact row tracks anyway", Style::compactRow, { .hovered = true, .trackHover = false }, 0.05 },
        { "pressed compact row", Style::compactRow, { .pressed = true }, -1 },
        { "hover-only at rest", Style::hoverOnly, { .hovered = false }, 0 },
        { "hover-only pressed", Style::hoverOnly, { .pressed = true }, 0 },
        { "hover-only hovered", Style::hoverOnly, { .hovered = true }, 0.05 },
        { "hover-only, highlights off", Style::hoverOnly, { .hovered = true, .highlightsEnabled = false },
            0 },
    };
    for (const auto& c : cases) {
        const QColor fill = StartMenuRowStyles::fill(c.style, c.state, ink);
        if (c.alpha < 0) {
            EXPECT_EQ(fill, StartMenuRowStyles::pressedColor()) << c.what;
        } else {
            // QColor stores alpha as a 16-bit integer, so 0.05 does not come back exactly. The
            // tolerance is still far below the 0.025 between a resting and a hovered row.
            EXPECT_NEAR(alphaOf(fill), c.alpha, 1e-3) << c.what;
        }
    }
    // The ink's own opacity carries into the tint.
    EXPECT_NEAR(alphaOf(StartMenuRowStyles::fill(Style::menuRow, { .hovered = true }, QColor(0, 0, 0, 128))),
        0.05 * 128 / 255.0, 1e-3);
}

TEST(StartMenuRowStyles, ZoomGrowsTheRowOrOnlyItsIconNeverBoth)
{
    const StartMenuZoom texts { .enabled = true, .scale = 1.3, .zoomTexts = true };
    const StartMenuZoom iconsOnly { .enabled = true, .scale = 1.3, .zoomTexts = false };
    const StartMenuZoom off { .enabled = false, .scale = 1.3, .zoomTexts = true };
    const State hovered { .hovered = true };
    struct Case {
        const char* what;
        Style style;
        State state;
        StartMenuZoom zoom;
        double row;
        double icon;
    };
    const Case cases[] = {
        { "row grows with its text", Style::menuRow, hovered, texts, 1.3, 1.0 },
        { "only the icon grows", Style::menuRow, hovered, iconsOnly, 1.0, 1.3 },
        { "zoom off", Style::menuRow, hovered, off, 1.0, 1.0 },
        { "untracked row", Style::menuRow, { .hovered = true, .trackHover = false }, texts, 1.0, 1.0 },
        { "untracked row, icons only", Style::menuRow, { .hovered = true, .trackHover = false }, iconsOnly,
            1.0, 1.0 },
        { "compact row grows", Style::compactRow, hovered, texts, 1.3, 1.0 },
        { "compact row, icons only", Style::compactRow, hovered, iconsOnly, 1.0, 1.3 },
        { "hover-only grows", Style::hoverOnly, hovered, texts, 1.3, 1.0 },
        { "at rest", Style::menuRow, {}, texts, 1.0, 1.0 },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StartMenuRowStyles::rowScale(c.style, c.state, c.zoom), c.row) << c.what;
        // The row decides whether its icon sees the hover, and the icon scale follows from that
        // answer. If both grew, the icon would end up at 1.3 * 1.3 = 1.69.
        const bool iconHovered = StartMenuRowStyles::passesHoverToIcon(c.style, c.state, c.zoom);
        EXPECT_EQ(StartMenuRowStyles::iconScale(iconHovered, c.zoom), c.icon) << c.what;
    }
}

TEST(StartMenuRowStyles, TheBackgroundImageOpacityIsHeldBetweenNoneAndFull)
{
    EXPECT_NEAR(StartMenuRowStyles::backgroundImageOpacity(0.3), 0.7, 1e-9);
    EXPECT_EQ(StartMenuRowStyles::backgroundImageOpacity(1.0), 0.0);
    // 1 - 4 is -3 and is held to 0; in the next check 1 + 0.5 is 1.5 and is held to 1.
    EXPECT_EQ(StartMenuRowStyles::backgroundImageOpacity(4.0), 0.0);
    EXPECT_EQ(StartMenuRowStyles::backgroundImageOpacity(-0.5), 1.0);
    // NaN fails every ordered comparison, so std::clamp would hand it back unchanged; the result
    // has to be a definite 0.
    EXPECT_EQ(StartMenuRowStyles::backgroundImageOpacity(std::numeric_limits<double>::quiet_NaN()), 0.0);
}

class StartMenuZoomTest : public SimModelFixture { };

TEST_F(StartMenuZoomTest, ZoomNeedsTheSwitchAMagnificationModeAndAShownTaskbar)
{
    model().set(setting::taskbarMagnificationMode, u"Zoom"_s);
    auto zoom = StartMenuZoom::fromModel(model());
    EXPECT_TRUE(zoom.enabled) << "the switch is on by default";
    EXPECT_DOUBLE_EQ(zoom.scale, 1.3); // the built-in Zoom amount of 30
    EXPECT_TRUE(zoom.zoomTexts);
    model().set(setting::zoomStartMenuItems, false);
    EXPECT_FALSE(StartMenuZoom::fromModel(model()).enabled);
    // Back on, so that the hidden taskbar is the only thing left that can turn the zoom off. The
    // taskbar is shown again below for the same reason before the mode changes.
    model().set(setting::zoomStartMenuItems, true);
    model().set(state::taskbarIsHidden, true);
    EXPECT_FALSE(StartMenuZoom::fromModel(model()).enabled);
    model().set(state::taskbarIsHidden, false);
    model().set(setting::taskbarMagnificationMode, u"None"_s);
    EXPECT_FALSE(StartMenuZoom::fromModel(model()).enabled);
}

TEST_F(StartMenuZoomTest, AHoveredIconTurnsByTheZoomTiltOnlyWhenItIsNotTiltedAtRest)
{
    model().set(setting::tiltIconsEnabled, true);
    model().set(setting::tiltIconsDirection, u"right"_s);
    model().set(setting::tiltIconsDegrees, 10.0);
    // The Start Menu area tilts at rest by default: no extra turn on hover.
    EXPECT_EQ(StartMenuRowStyles::iconTilt(model(), true, true, false), 0.0);
    model().set(setting::tiltIconsStartMenu, false);
    // A right tilt of 10 degrees gives +10, and a true last flag turns the sign. The two flags
    // before it must both be true, or the turn is 0.
    EXPECT_EQ(StartMenuRowStyles::iconTilt(model(), true, true, false), 10.0);
    EXPECT_EQ(StartMenuRowStyles::iconTilt(model(), true, true, true), -10.0);
    EXPECT_EQ(StartMenuRowStyles::iconTilt(model(), true, false, false), 0.0);
    EXPECT_EQ(StartMenuRowStyles::iconTilt(model(), false, true, false), 0.0);
    model().set(setting::tiltIconsZoom, false);
    EXPECT_EQ(StartMenuRowStyles::iconTilt(model(), true, true, false), 0.0);
}

} // namespace
} // namespace deze::test

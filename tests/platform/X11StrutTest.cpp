/*
 * Checks the screen space that a panel docked to a monitor edge reserves on X11. A table pairs an
 * edge, a panel rectangle and the monitors with the twelve strut numbers they must give, or with
 * none. One parameterised test unites the monitors into the root rectangle, hands all of it to
 * forPanel and compares the result.
 */
#include "platform/x11/X11Strut.h"

#include <gtest/gtest.h>

using deze::platform::ScreenEdge;
using deze::x11::X11Strut;

namespace {

// left, right, top, bottom, then the start and end of each strip, as _NET_WM_STRUT_PARTIAL.
using Partial = std::array<std::uint32_t, 12>;

// An empty expected value means that no strut may be given, as in the rows where another monitor
// lies beyond the panel's edge.
struct StrutCase {
    const char* name;
    ScreenEdge edge;
    QRect panel;
    QList<QRect> monitors;
    std::optional<Partial> expected;
};

// One 1280 x 800 screen; a 1920 x 1080 screen with a 1280 x 800 one to its right, tops aligned;
// and a 1280 x 800 screen below another.
const QRect single(0, 0, 1280, 800);
const QRect wide(0, 0, 1920, 1080), beside(1920, 0, 1280, 800);
const QRect upper(0, 0, 1280, 800), lower(0, 800, 1280, 800);

// Depths count from the root window's edge, not the monitor's: with a 1080 high root and a panel
// starting at y 766, the bottom depth is 1080 - 766 = 314. Strip ends are inclusive, so 1280
// pixels from 1920 end at 3199.
const StrutCase cases[] = {
    { "bottom", ScreenEdge::Bottom, { 0, 766, 1280, 34 }, { single },
        Partial { 0, 0, 0, 34, 0, 0, 0, 0, 0, 0, 0, 1279 } },
    { "topWithBuffer", ScreenEdge::Top, { 0, 0, 1280, 62 }, { single },
        Partial { 0, 0, 62, 0, 0, 0, 0, 0, 0, 1279, 0, 0 } },
    { "left", ScreenEdge::Left, { 0, 0, 34, 800 }, { single },
        Partial { 34, 0, 0, 0, 0, 799, 0, 0, 0, 0, 0, 0 } },
    { "right", ScreenEdge::Right, { 1246, 0, 34, 800 }, { single },
        Partial { 0, 34, 0, 0, 0, 0, 0, 799, 0, 0, 0, 0 } },
    // The shorter screen's bottom lies 280 pixels above the root window's.
    { "bottomOfTheShorterScreen", ScreenEdge::Bottom, { 1920, 766, 1280, 34 }, { wide, beside },
        Partial { 0, 0, 0, 314, 0, 0, 0, 0, 0, 0, 1920, 3199 } },
    { "topOfTheSecondScreen", ScreenEdge::Top, { 1920, 0, 1280, 34 }, { wide, beside },
        Partial { 0, 0, 34, 0, 0, 0, 0, 0, 1920, 3199, 0, 0 } },
    { "rightOfTheWideScreenFacesTheOther", ScreenEdge::Right, { 1886, 0, 34, 1080 }, { wide, beside },
        std::nullopt },
    { "leftOfTheSecondScreenFacesTheFirst", ScreenEdge::Left, { 1920, 0, 34, 800 }, { wide, beside },
        std::nullopt },
    { "topOfTheLowerScreenFacesTheUpper", ScreenEdge::Top, { 0, 800, 1280, 34 }, { upper, lower },
        std::nullopt },
    { "bottomOfTheLowerScreen", ScreenEdge::Bottom, { 0, 1566, 1280, 34 }, { upper, lower },
        Partial { 0, 0, 0, 34, 0, 0, 0, 0, 0, 0, 0, 1279 } },
};

class StrutRectangle : public ::testing::TestWithParam<StrutCase> { };

TEST_P(StrutRectangle, ReachesFromTheRootEdgeToThePanelsInnerSide)
{
    const StrutCase& c = GetParam();
    // A null rectangle united with another gives the other, so the first monitor sets the start
    // value.
    QRect root;
    for (const QRect& m : c.monitors)
        root = root.united(m);
    const auto strut = X11Strut::forPanel(c.edge, c.panel, root.size(), c.monitors);
    // Ends the case on a mismatch, so the expected value is only dereferenced below when it
    // exists.
    ASSERT_EQ(strut.has_value(), c.expected.has_value());
    if (strut) {
        EXPECT_EQ(strut->partial, *c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(EdgesAndScreens, StrutRectangle, ::testing::ValuesIn(cases),
    [](const ::testing::TestParamInfo<StrutCase>& param) { return std::string(param.param.name); });

} // namespace

/*
 * Checks how the switcher's state is flattened into a list of stops, and how a selection is found
 * in that list and moved through it. Each test fills a PivoSwitcherState with small hand-made
 * lists, builds the stops and compares ids, so no desktop or controller is involved. The last test
 * covers the state alone: expanded groups, their overrides and the reset at a new show.
 */
#include "switcher/SwitcherNavigation.h"

#include <gtest/gtest.h>

using namespace deze;
using namespace deze::switcher;
using namespace Qt::StringLiterals;

namespace {

// Sets the id alone, which is what the expected stops below are made from.
RunningAppItem window(const QString& id)
{
    RunningAppItem item;
    item.id = id;
    return item;
}

RunningAppGroup group(const QString& id, const QStringList& windows)
{
    RunningAppGroup g;
    g.id = id;
    for (const auto& w : windows)
        g.windows.append(window(w));
    return g;
}

QStringList scrollIDs(const QList<NavTarget>& stops)
{
    QStringList ids;
    for (const auto& stop : stops)
        ids.append(stop.scrollID);
    return ids;
}

// The expected count is for two groups of two windows: 1 + 1 + 4 without the group headers, 1 + 1
// + 6 with them.
struct StopsCase {
    PivoPreviewMode mode;
    qsizetype stops;
};

class NavigationStops : public ::testing::TestWithParam<StopsCase> { };

TEST_P(NavigationStops, TilesLeaveTheGroupHeadersOutEveryOtherModeStopsOnThem)
{
    PivoSwitcherState state;
    state.setPreviewMode(GetParam().mode);
    state.prepareForShow(
        {}, { group(u"auto:a"_s, { u"a1"_s, u"a2"_s }), group(u"auto:b"_s, { u"b1"_s, u"b2"_s }) });
    const auto stops = buildNavigation(state);
    EXPECT_EQ(stops.size(), GetParam().stops);
    EXPECT_EQ(stops.first().scrollID, pivo::lock);
    // Show Desktop is an ordinary stop with a special window id, and it is there even though no
    // recent tabs were set.
    EXPECT_EQ(stops[1].windowID, pivo::showDesktop);
    EXPECT_EQ(stops.last().scrollID, u"pivo-window:b2"_s);
}

// Test names may not contain spaces, so they are taken out of the mode's raw value: "Focus Window"
// becomes FocusWindow.
INSTANTIATE_TEST_SUITE_P(Modes, NavigationStops,
    ::testing::Values(StopsCase { PivoPreviewMode::tiles, 1 + 1 + 4 },
        StopsCase { PivoPreviewMode::thumbnails, 1 + 1 + 6 },
        StopsCase { PivoPreviewMode::focusWindow, 1 + 1 + 6 },
        StopsCase { PivoPreviewMode::noPreview, 1 + 1 + 6 }),
    [](const auto& param) { return rawValue(param.param.mode).remove(u' ').toStdString(); });

TEST(Navigation, VisitsTheStripTheWorkspacesShowDesktopTheRecentTabsThenTheGroups)
{
    PivoSwitcherState state;
    state.setPreviewMode(PivoPreviewMode::noPreview);
    // Priority groups come first.
    state.prepareForShow({ group(u"custom:p"_s, { u"p1"_s }) }, { group(u"auto:a"_s, { u"a1"_s }) });
    ManagedWorkspaceTask one;
    one.id = u"ws1"_s;
    ManagedWorkspaceTask two;
    two.id = u"ws2"_s;
    // The arguments are the previous windows strip, the workspaces and the recent tabs. a1 and p1
    // are also in groups, so each appears twice among the stops.
    state.setLists({ window(u"a1"_s) }, { one, two }, { window(u"p1"_s) });
    const auto stops = buildNavigation(state);
    EXPECT_EQ(scrollIDs(stops),
        (QStringList { u"pivo-lock"_s, u"pivo-previous-window:a1"_s, u"pivo-workspace:ws1"_s,
            u"pivo-workspace:ws2"_s, u"pivo-recent-window:pivo-special:show-desktop"_s,
            u"pivo-recent-window:p1"_s, u"pivo-app:custom:p"_s, u"pivo-window:p1"_s, u"pivo-app:auto:a"_s,
            u"pivo-window:a1"_s }));
    // The same window in the strip and in its group is two stops, told apart by the section.
    EXPECT_EQ(stops[1].applicationID, pivo::previousStrips);
    EXPECT_EQ(stops[9].applicationID, u"auto:a"_s);
    // Both parts of the selection must match: a1 is stop 9 within its group but stop 1 within the
    // strip.
    EXPECT_EQ(navigationIndexOf(stops, { u"auto:a"_s, u"a1"_s }), 9);
    EXPECT_EQ(navigationIndexOf(stops, { pivo::previousStrips, u"a1"_s }), 1);
    // A selection that is not in the list gives 0, the lock row, rather than a negative index.
    EXPECT_EQ(navigationIndexOf(stops, { u"gone"_s, std::nullopt }), 0);
}

TEST(Navigation, UpAndDownWalkTheWindowRowsOnlyAndWrap)
{
    PivoSwitcherState state;
    state.setPreviewMode(PivoPreviewMode::noPreview);
    state.prepareForShow({}, { group(u"auto:a"_s, { u"a1"_s, u"a2"_s }) });
    const auto stops = buildNavigation(state);
    // From the lock row: Up goes to the last window row, Down to the first (Show Desktop).
    EXPECT_EQ(windowRowStep(stops, {}, -1)->scrollID, u"pivo-window:a2"_s);
    // The window rows here are Show Desktop, a1 and a2. A selection that is not one of them enters
    // at the first row going down and at the last going up.
    EXPECT_EQ(windowRowStep(stops, {}, 1)->windowID, pivo::showDesktop);
    // A group header is no window row either.
    EXPECT_EQ(windowRowStep(stops, { u"auto:a"_s, std::nullopt }, 1)->windowID, pivo::showDesktop);
    // a2 is the last window row, so a step down wraps to Show Desktop.
    EXPECT_EQ(windowRowStep(stops, { u"auto:a"_s, u"a2"_s }, 1)->windowID, pivo::showDesktop);
    // Between Show Desktop and a1 lies the header of group a, which the step up passes over.
    EXPECT_EQ(windowRowStep(stops, { u"auto:a"_s, u"a1"_s }, -1)->windowID, pivo::showDesktop);
    // With the lock row as the sole stop there is no window row to go to, so the result is empty
    // and must be tested before use.
    EXPECT_FALSE(windowRowStep({ NavTarget { std::nullopt, std::nullopt, pivo::lock } }, {}, 1));
}

TEST(SwitcherState, AGroupIsExpandedWhileSelectedUnlessOverridden)
{
    PivoSwitcherState state;
    state.prepareForShow({}, { group(u"auto:a"_s, { u"a1"_s }), group(u"auto:b"_s, { u"b1"_s }) });
    state.setSelection({ u"auto:a"_s, std::nullopt });
    EXPECT_TRUE(state.isApplicationExpanded(u"auto:a"_s));
    EXPECT_FALSE(state.isApplicationExpanded(u"auto:b"_s));
    // An override wins over the selection both ways: it closes the selected group and opens the
    // unselected one.
    state.setExpansionOverride(u"auto:a"_s, false);
    state.setExpansionOverride(u"auto:b"_s, true);
    EXPECT_FALSE(state.isApplicationExpanded(u"auto:a"_s));
    EXPECT_TRUE(state.isApplicationExpanded(u"auto:b"_s));

    // A new show starts from the top and asks for the scroll again, the target being the same.
    const int serial = state.scrollRequestSerial();
    state.prepareForShow({}, {});
    // The target was the lock row already, so the raised serial is the one sign that scrolling is
    // wanted again.
    EXPECT_EQ(state.scrollRequestSerial(), serial + 1);
    EXPECT_EQ(state.scrollRequestTarget(), pivo::lock);
    EXPECT_TRUE(state.expansionOverrides().isEmpty());
    EXPECT_EQ(state.selection(), Selection {});
}

} // namespace

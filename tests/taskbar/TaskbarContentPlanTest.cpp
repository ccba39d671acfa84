/*
 * Checks the plan computed for the taskbar from scripted windows, settings and bar sizes: which
 * entries appear and in what order, how wide they are, how many stay in the main row and how the
 * rest are split into overflow rows. The usual path is to fill the source, change the model or the
 * inputs, then build a plan and compare its fields. The planner reads the model afresh for each
 * plan, so one test can change a setting and plan again. Planning can also write to the model: the
 * settings tab's anchor is stored there and steers later plans.
 */
#include "taskbar/view/TaskbarContentPlan.h"
#include "RecordingTaskCommands.h"
#include "model/AppModel.h"
#include "support/Printers.h"
#include "support/SimFixture.h"

#include <gtest/gtest.h>

#include <memory>

using namespace deze;
using namespace deze::taskbar;
using namespace Qt::Literals::StringLiterals;

namespace {

// Holds the objects that the planner works on. Windows added through the source are numbered w1,
// w2 and so on, and the numbering carries on across calls within a test, so a later addHundreds(1)
// after five windows yields w6.
class TaskbarContentPlanTest : public test::SimFixture {
protected:
    AppModel model { platform() };
    test::RecordingTaskCommands source;
    test::CharacterMeasurer measurer;
    // Must stay declared after model, source and measurer: members are constructed in declaration
    // order, and the planner is built from all three.
    TaskbarContentPlanner planner { model, &source, measurer };
    TaskbarPlanInputs inputs;

    void SetUp() override
    {
        // Without this, a plan made while a settings tab is present would drop the ordinary
        // windows.
        model.set(state::accessibilityTrusted, true);
        model.set(setting::taskbarLocation, u"bottomL"_s);
        // Grouping is off by default here, so added windows stay separate entries and the width
        // sums in the tests hold.
        model.set(setting::groupingMode, u"never"_s);
        bar(1000, 600);
    }
    // Describes a bar whose task area was already measured on a screen of the same width. Tests
    // that want the estimated task area pass 0 for the area and then clear the saved screen width
    // as well.
    void bar(double screen, double taskArea)
    {
        inputs.geometryWidth = screen;
        inputs.savedTaskbarScreenWidth = screen;
        inputs.savedTaskAreaWidth = taskArea;
    }
    TaskbarContentPlan plan() { return planner.planTaskbarContent(inputs); }
    static QStringList ids(const QList<TaskbarEntry>& entries)
    {
        QStringList out;
        for (const auto& e : entries)
            out << e.id;
        return out;
    }
    // Windows 100 points wide: 54 characters plus the plain padding of 46.
    void addHundreds(int count) { source.addWindows(count, 54); }
    void overrideWidth(const QString& id, double width)
    {
        // An override sets the entry's preferred width and also its minimum, so an overridden tab
        // gives nothing up when the main row is squeezed.
        model.modify(state::taskWidthOverrides, [&](DoubleMap& m) { m.insert(id, width); });
    }
};

TEST_F(TaskbarContentPlanTest, LabelWidthsKeepTheirBounds)
{
    // 300 characters plus 46 would be 346, which is cut to the upper bound of 280.
    EXPECT_DOUBLE_EQ(planner.taskLabelWidth(QString(300, u'x'), false), 280);
    EXPECT_DOUBLE_EQ(planner.taskLabelWidth(QString(), false), 64); // 46 raised to the least
    // The flag selects the wider padding of 66 that group labels use. With no text that is already
    // above the least width of 64.
    EXPECT_DOUBLE_EQ(planner.taskLabelWidth(QString(), true), 66);
    EXPECT_DOUBLE_EQ(planner.taskLabelWidth(QString(54, u'x'), false), 100);

    ManagedWorkspaceTask ws { .id = u"workspace:7"_s, .name = u"Mail"_s };
    const auto title = [&](const QString& text) {
        model.modify(state::workspaceCustomTitles, [&](StringMap& titles) { titles.insert(ws.id, text); });
    };
    title(QString());
    EXPECT_DOUBLE_EQ(planner.preferredTaskWidth(TaskbarEntry { ws.id, ws }), 96); // 64 + 32
    // The cap applies after the extra 32 is added. Capping only the label would give 280 + 32 =
    // 312.
    title(QString(260, u'x'));
    EXPECT_DOUBLE_EQ(planner.preferredTaskWidth(TaskbarEntry { ws.id, ws }), 280);
    EXPECT_DOUBLE_EQ(
        planner.preferredTaskWidth(TaskbarEntry { u"workspace-group"_s, WorkspaceGroup {} }), 48);
}

TEST_F(TaskbarContentPlanTest, EntriesComeInTheirOrderWithTheirWidths)
{
    ManagedWorkspaceTask a { .id = u"ws-a"_s, .name = u"A"_s, .isDesktopSpace = true };
    // The second entry is not a workspace group, so it must be left out of the result even though
    // it arrives in the same list.
    source.workspaceGroup = { TaskbarEntry { u"workspace-group"_s, WorkspaceGroup { { a, a } } },
        TaskbarEntry { u"stray"_s, source.window(u"stray"_s, u"no group"_s) } };
    source.allWindows = RunningAppGroup { .id = entryid::allWindows, .appName = u"ALL"_s };
    inputs.stylesTab = source.window(entryid::styles, u"Styles"_s); // 6 + 46 → 64
    addHundreds(2);
    // A group label uses the padding of 66, so ten characters give 76, the last width expected
    // below.
    RunningAppGroup custom { .id = u"custom:Work"_s, .appName = QString(10, u'g'), .isCustom = true };
    custom.windows = { source.window(u"c1"_s, u"one"_s), source.window(u"c2"_s, u"two"_s) };
    source.workspaceEntries = { TaskbarEntry { custom.id, custom } };
    overrideWidth(u"w2"_s, 150);

    const auto p = plan();
    EXPECT_EQ(ids(p.displayEntries),
        (QStringList {
            u"workspace-group"_s, entryid::allWindows, entryid::styles, u"w1"_s, u"w2"_s, custom.id }));
    EXPECT_EQ(p.entryWidths, (QList<double> { 48, 16, 64, 100, 150, 76 }));
    // The workspace group's minimum of 64 lies above its width of 48, which is allowed because
    // fitting never widens a tab to reach its minimum. The overridden tab has 150 in both lists.
    EXPECT_EQ(p.minimumWidths, (QList<double> { 64, 16, 64, 64, 150, 76 }));
    // The widths add up to 454, and five gaps of 4 make 474, which is within the task area of 600.
    EXPECT_EQ(p.fitCount, 6);
    EXPECT_FALSE(p.hasOverflowRows);

    inputs.allWindowsTabEnabled = false;
    EXPECT_FALSE(ids(plan().displayEntries).contains(entryid::allWindows));
}

TEST_F(TaskbarContentPlanTest, ZudizovModeHidesTitlesUnlessForcedOrOverridden)
{
    // In this mode a window without its title shrinks to 48, for both width and minimum. The two
    // exceptions get their 100 points back by different routes: w2 by being forced ungrouped, w3
    // by its own title override.
    model.set(setting::zudizovDovrinMode, true);
    addHundreds(3);
    model.set(setting::forcedUngroupedWindows, StringSet { u"w2"_s });
    model.modify(state::taskTitleVisibilityOverrides, [](BoolMap& m) { m.insert(u"w3"_s, true); });
    overrideWidth(u"w1"_s, 200); // ignored while the title is hidden
    const auto p = plan();
    EXPECT_EQ(p.entryWidths, (QList<double> { 48, 100, 100 }));
    EXPECT_EQ(p.minimumWidths, (QList<double> { 48, 64, 64 }));
}

TEST_F(TaskbarContentPlanTest, AsNeededGroupsOnlyWhenTheLabelsNoLongerFit)
{
    model.set(setting::groupingMode, u"asNeeded"_s);
    bar(1400, 0); // task area estimate 1400 − 400 = 1000
    // Together with the saved area of 0 this makes the planner estimate the task area instead of
    // using a saved one.
    inputs.savedTaskbarScreenWidth = 0;
    source.addWindows(10, 50); // 10 × 96 + 9 × 4 = 996
    auto p = plan();
    EXPECT_DOUBLE_EQ(p.taskAreaWidth, 1000);
    EXPECT_FALSE(p.groupingActive);
    // The source records the grouping flag it was last asked with, which shows that the decision
    // reaches the window list and is not just reported in the plan.
    EXPECT_FALSE(source.lastGrouping);
    // The eleventh window brings the labels to 11 × 96 + 10 × 4 = 1096, past the 1000 available,
    // so grouping starts.
    source.addWindows(1, 50);
    p = plan();
    EXPECT_TRUE(p.groupingActive);
    EXPECT_TRUE(source.lastGrouping);

    model.set(setting::groupingMode, u"always"_s);
    EXPECT_TRUE(plan().groupingActive);
    // An unknown mode counts as no grouping.
    model.set(setting::groupingMode, u"sometimes"_s);
    EXPECT_FALSE(plan().groupingActive);
}

TEST_F(TaskbarContentPlanTest, TaskAreaEstimateKeepsTheLeadingReserveOnHorizontalBars)
{
    bar(300, 0);
    inputs.savedTaskbarScreenWidth = 0;
    // 300 − 400 would be negative, so the estimate is raised to 64. The side location below
    // reserves nothing and gets the full 300.
    EXPECT_DOUBLE_EQ(plan().taskAreaWidth, 64);
    model.set(setting::taskbarLocation, u"leftSide"_s);
    EXPECT_DOUBLE_EQ(plan().taskAreaWidth, 300);
}

TEST_F(TaskbarContentPlanTest, MainRowSqueezesOneMoreTabAndSplitsTheRestIntoRows)
{
    addHundreds(15);
    const auto p = plan();
    // Five fit in 600 (516); the sixth overflows by 20 ≤ 50 and the first tab gives 20.
    EXPECT_EQ(p.fitCount, 6);
    // The seventh width is checked too: entries beyond the main row keep their preferred width,
    // since only the main row is squeezed.
    EXPECT_EQ(p.entryWidths.mid(0, 7), (QList<double> { 80, 100, 100, 100, 100, 100, 100 }));
    ASSERT_EQ(p.overflowRows.size(), 3);
    const auto& r = p.overflowRows;
    // The leading edge is the bar's width less the tabs, their gaps, the row's trailing value and
    // 35: 1000 − (400 + 12 + 96 + 35) = 457. The later rows have a trailing value of 0, hence 1000
    // − 447 = 553 and 1000 − 135 = 865.
    EXPECT_EQ(r[0], (OverflowRow { 1, 6, 4, true, 457, { 100, 100, 100, 100 }, 34, 96 }));
    // Five tabs (516) would fit in the 565 points between 400 and this row's end, yet it takes
    // four: later rows are filled against the same 469 points as the first.
    EXPECT_EQ(r[1], (OverflowRow { 2, 10, 4, true, 553, { 100, 100, 100, 100 }, 32, 0 }));
    EXPECT_EQ(r[2], (OverflowRow { 3, 14, 1, true, 865, { 100 }, 30, 0 }));
    EXPECT_EQ(p.layoutRows, p.overflowRows);
    EXPECT_EQ(p.layoutRowCount, 3);
    EXPECT_TRUE(p.hasOverflowRows);
    EXPECT_DOUBLE_EQ(p.overflowLeadingEdge, 457);
    EXPECT_DOUBLE_EQ(p.upperRowsLeading, 553);
    // 96 − 2 × 2 overlap = 92, less the last row's 30 − 2.
    EXPECT_DOUBLE_EQ(p.stackExtraHeight, 64);
}

TEST_F(TaskbarContentPlanTest, RowsHoldAtLeastTwoEntriesAndGetLower)
{
    addHundreds(1);
    for (int i = 0; i < 10; ++i) {
        source.addWindows(1, 54);
        // The override needs the id of the window just added, so it has to follow addWindows.
        overrideWidth(source.windows.back().id, 400);
    }
    const auto p = plan();
    EXPECT_EQ(p.fitCount, 2); // a third tab would overflow by 308, far more than half of 400
    QList<double> heights;
    QList<int> counts;
    for (const auto& row : p.overflowRows) {
        heights << row.height;
        counts << row.count;
    }
    // Two 400-point tabs never fit together (469 of space), yet each row takes two.
    EXPECT_EQ(counts, (QList<int> { 2, 2, 2, 2, 1 }));
    // Rows lose 2 points of height each until they reach 28, where the fifth row stays.
    EXPECT_EQ(heights, (QList<double> { 34, 32, 30, 28, 28 }));
    EXPECT_DOUBLE_EQ(p.overflowRows[0].leading, 400); // 1000 − 935 is below the least leading
}

TEST_F(TaskbarContentPlanTest, OverflowRowsOfOneTwoAndThreeLeftOverEntries)
{
    const auto rowsFor = [](QList<double> widths, int fit) {
        QList<int> counts;
        // Called without a plan: the widths, the number of entries kept in the main row, the bar's
        // width and whether the location is on a side are all it needs. Rows are built from the
        // entries at index fit onwards, so a fit equal to the list's size gives no rows.
        for (const auto& row : TaskbarContentPlanner::overflowRowsFor(widths, fit, 1000, false))
            counts << row.count;
        return counts;
    };
    EXPECT_EQ(rowsFor({ 100, 100 }, 1), (QList<int> { 1 }));
    EXPECT_EQ(rowsFor({ 100, 400, 400 }, 1), (QList<int> { 2 }));
    EXPECT_EQ(rowsFor({ 100, 400, 400, 400 }, 1), (QList<int> { 2, 1 }));
    EXPECT_TRUE(rowsFor({ 100 }, 1).isEmpty());

    // On a side location the first row may start at the leading edge.
    const auto side = TaskbarContentPlanner::overflowRowsFor({ 400, 400, 400 }, 0, 1000, true);
    // That is 65, which a horizontal bar would raise to 400.
    EXPECT_DOUBLE_EQ(side[0].leading, 1000 - (131 + 4 + 800));
    const auto wide = TaskbarContentPlanner::overflowRowsFor({ 500, 500 }, 0, 1000, true);
    // Two 500-point tabs need 131 + 4 + 1000 = 1135, so the edge would be −135 and is held at 0.
    EXPECT_DOUBLE_EQ(wide[0].leading, 0);
}

TEST_F(TaskbarContentPlanTest, PlaceholderRowWhenEverythingFits)
{
    addHundreds(3);
    auto p = plan();
    EXPECT_FALSE(p.hasOverflowRows);
    ASSERT_EQ(p.layoutRows.size(), 1);
    // With nothing left over, the layout still gets one empty row, starting at index 3, just past
    // the last entry. Its edge is 1000 − (94 + 35) = 871. It appears only in layoutRows, so code
    // that asks about real overflow must use hasOverflowRows or overflowRows.
    EXPECT_EQ(p.layoutRows[0], (OverflowRow { 1, 3, 0, true, 871, {}, 34, 94 }));
    EXPECT_EQ(p.layoutRowCount, 1);
    EXPECT_DOUBLE_EQ(p.overflowLeadingEdge, 1000); // the bar's width while nothing overflows
    EXPECT_DOUBLE_EQ(p.upperRowsLeading, 1000);
    EXPECT_DOUBLE_EQ(p.stackExtraHeight, 0);

    bar(450, 400);
    p = plan();
    // 450 − 129 = 321 lies below the least leading of 400 for a horizontal bar. The side location
    // that follows has no such limit and keeps 321.
    EXPECT_DOUBLE_EQ(p.layoutRows[0].leading, 400);
    model.set(setting::taskbarLocation, u"rightSide"_s);
    EXPECT_DOUBLE_EQ(plan().layoutRows[0].leading, 321);
}

TEST_F(TaskbarContentPlanTest, LocationFlags)
{
    struct Case {
        QString location;
        bool top, right, side;
    };
    // The right variant applies to horizontal bars only, so rightSide does not set it. The last
    // case shows that the top style and a side location can hold together.
    for (const auto& c : { Case { u"bottomL"_s, false, false, false },
             Case { u"bottomR"_s, false, true, false }, Case { u"topL"_s, true, false, false },
             Case { u"topOnTop"_s, true, false, false }, Case { u"topR"_s, true, true, false },
             Case { u"topOnTopR"_s, true, true, false }, Case { u"leftSide"_s, false, false, true },
             Case { u"rightSide"_s, false, false, true }, Case { u"leftAlt"_s, true, false, true } }) {
        model.set(setting::taskbarLocation, c.location);
        const auto p = plan();
        EXPECT_EQ(p.topStyle, c.top) << c.location.toStdString();
        EXPECT_EQ(p.rightVariant, c.right) << c.location.toStdString();
        EXPECT_EQ(p.sideLocation, c.side) << c.location.toStdString();
    }
}

TEST_F(TaskbarContentPlanTest, LockedMainRowKeepsOverflowedWindowsOut)
{
    addHundreds(5);
    model.set(state::taskbarOverflowReturnLocked, true);
    // The ids are given out of order on purpose: kept entries follow the order of the window list,
    // not of this set.
    model.set(state::taskbarLockedMainWindowIDs, StringSet { u"w4"_s, u"w2"_s });
    auto p = plan();
    EXPECT_EQ(ids(p.displayEntries), (QStringList { u"w2"_s, u"w4"_s, u"w1"_s, u"w3"_s, u"w5"_s }));
    EXPECT_EQ(ids(p.keptEntries), (QStringList { u"w2"_s, u"w4"_s }));
    EXPECT_EQ(p.lockedCount, 2);
    EXPECT_EQ(p.fitCount, 2); // room for all five, yet the returned ones stay out
    ASSERT_FALSE(p.overflowRows.isEmpty());
    EXPECT_EQ(p.overflowRows[0].lower, 2);

    // A new window lands in the overflow rows too.
    addHundreds(1);
    p = plan();
    EXPECT_EQ(p.fitCount, 2);
    EXPECT_EQ(p.displayEntries.back().id, u"w6"_s);

    model.set(state::taskbarOverflowReturnLocked, false);
    p = plan();
    // Once unlocked, the ordinary fit applies again: six tabs need 620, and the excess of 20 is
    // squeezed out of the first one.
    EXPECT_EQ(p.fitCount, 6);
    EXPECT_EQ(p.lockedCount, 0);
    EXPECT_EQ(ids(p.keptEntries).size(), 6);
}

TEST_F(TaskbarContentPlanTest, LockKeepsStylesWorkspaceGroupAndGroupsWithALockedWindow)
{
    inputs.stylesTab = source.window(entryid::styles, u"Styles"_s);
    source.workspaceGroup = { TaskbarEntry { u"workspace-group"_s, WorkspaceGroup {} } };
    RunningAppGroup group { .id = u"auto:300"_s, .appName = u"Term"_s };
    group.windows = { source.window(u"t1"_s, u"a"_s), source.window(u"t2"_s, u"b"_s) };
    source.workspaceEntries
        = { TaskbarEntry { group.id, group }, TaskbarEntry { u"auto:400"_s, RunningAppGroup {} } };
    model.set(state::taskbarOverflowReturnLocked, true);
    // Only one of the group's two windows is locked, which is enough to keep the whole group. The
    // workspace group and the styles tab are kept without being in the set.
    model.set(state::taskbarLockedMainWindowIDs, StringSet { u"t2"_s });
    const auto [kept, returned]
        = planner.partitionForOverflowLock(planner.buildTaskbarEntries(source.workspaceGroup, false, inputs));
    EXPECT_EQ(ids(kept), (QStringList { u"workspace-group"_s, entryid::styles, u"auto:300"_s }));
    EXPECT_EQ(ids(returned), (QStringList { u"auto:400"_s })); // no windows: never kept
}

TEST_F(TaskbarContentPlanTest, WithoutTrustOnlyTheProgramsOwnWindowsWhileSettingsAreOpen)
{
    addHundreds(3);
    inputs.stylesTab = source.window(entryid::styles, u"Styles"_s);
    source.allWindows = RunningAppGroup { .id = entryid::allWindows, .appName = u"ALL"_s };
    model.set(state::accessibilityTrusted, false);
    // The five are the all-windows entry, the styles tab and the three windows. Missing trust
    // alone changes nothing; the list is cut only once a settings tab is present, and then the
    // all-windows entry goes too.
    EXPECT_EQ(ids(plan().displayEntries).size(), 5); // settings closed: the normal list
    inputs.settingsTab = source.window(entryid::settings, u"Settings"_s);
    EXPECT_EQ(ids(plan().displayEntries), (QStringList { entryid::styles, entryid::settings }));
}

TEST_F(TaskbarContentPlanTest, SettingsTabStaysWhereItFirstAppeared)
{
    addHundreds(3);
    inputs.settingsTab = source.window(entryid::settings, u"Settings"_s);
    EXPECT_EQ(ids(plan().displayEntries), (QStringList { u"w1"_s, u"w2"_s, u"w3"_s, entryid::settings }));
    // The first plan that shows the settings tab stores the ids of the tasks present at that
    // moment. Later plans place the tab after the last of them, which is why w4 lands behind it.
    EXPECT_EQ(model.settingsTabAnchorIDs(), (StringSet { u"w1"_s, u"w2"_s, u"w3"_s }));
    addHundreds(1);
    EXPECT_EQ(
        ids(plan().displayEntries), (QStringList { u"w1"_s, u"w2"_s, u"w3"_s, entryid::settings, u"w4"_s }));

    model.set(setting::newWindowsGo, u"first"_s);
    // With new windows going first, the tab sits before its anchors instead of after them.
    EXPECT_EQ(ids(plan().displayEntries).indexOf(entryid::settings), 0);

    // No anchor among the tasks: "first" goes to the end, anything else to the front.
    model.set(state::settingsTabAnchorIDs, StringSet { u"gone"_s });
    EXPECT_EQ(ids(plan().displayEntries).back(), entryid::settings);
    model.set(setting::newWindowsGo, u"last"_s);
    EXPECT_EQ(ids(plan().displayEntries).front(), entryid::settings);
}

TEST_F(TaskbarContentPlanTest, RevealBlankKeepsOnlyWorkspaces)
{
    addHundreds(2);
    ManagedWorkspaceTask ws { .id = u"workspace:1"_s, .name = u"Desk"_s };
    source.workspaceEntries = { TaskbarEntry { ws.id, ws } };
    model.set(state::revealBlank, true);
    // The two windows are dropped although they are still in the source; the workspace entry
    // stays.
    EXPECT_EQ(ids(plan().displayEntries), (QStringList { ws.id }));
}

TEST_F(TaskbarContentPlanTest, OverflowOpensForAnyOfItsReasons)
{
    EXPECT_FALSE(plan().overflowOpen);
    for (bool TaskbarPlanInputs::*flag : { &TaskbarPlanInputs::overflowLatchedOpen,
             &TaskbarPlanInputs::overflowHeldByGroupPopup, &TaskbarPlanInputs::overflowDragReveal,
             &TaskbarPlanInputs::overflowArrowHovered, &TaskbarPlanInputs::anyOverflowRowHovered }) {
        // A fresh copy per pass leaves just one flag set, so a reason that did not work alone
        // could not hide behind an earlier one.
        TaskbarPlanInputs open = inputs;
        open.*flag = true;
        EXPECT_TRUE(planner.planTaskbarContent(open).overflowOpen);
    }
    // This reason lives in the model rather than the inputs, which still have all five flags off.
    model.set(state::initialSetupForceOverflowOpen, true);
    EXPECT_TRUE(plan().overflowOpen);
}

TEST_F(TaskbarContentPlanTest, SnapshotNoticeFollowsTheSnapshotMode)
{
    EXPECT_TRUE(plan().snapshotNoticeHidden); // no current workspace
    ManagedWorkspaceTask desk { .id = u"d"_s, .isDesktopSpace = true, .isCurrent = true };
    ManagedWorkspaceTask full { .id = u"f"_s, .isDesktopSpace = false, .isCurrent = true };
    model.set(state::managedWorkspaceTasks, WorkspaceList { desk });
    EXPECT_TRUE(plan().snapshotNoticeHidden);
    model.set(state::managedWorkspaceTasks, WorkspaceList { full });
    EXPECT_FALSE(plan().snapshotNoticeHidden); // a full-screen workspace while following the desktop
    inputs.snapshotBulkControlsAcknowledged = true;
    EXPECT_TRUE(plan().snapshotNoticeHidden);
    // Cleared again so that the next check depends on the suppress flag alone.
    inputs.snapshotBulkControlsAcknowledged = false;
    inputs.suppressSnapshotModeInfo = true;
    EXPECT_TRUE(plan().snapshotNoticeHidden);
}

// Regression: with any other workspace behaviour a full-screen Space showed no stopwatch glyph,
// yet dimmed the hide-all and close-all buttons for good.
TEST_F(TaskbarContentPlanTest, NoticeIsNotPendingOnAFullScreenSpaceUnlessTheBarShowsASnapshot)
{
    // The workspace below is the same kind that leaves the notice visible in the previous test,
    // where this setting is not touched, so the setting alone makes the difference.
    model.set(setting::workspaceTaskbarBehavior, u"follow"_s);
    ManagedWorkspaceTask full { .id = u"f"_s, .isDesktopSpace = false, .isCurrent = true };
    model.set(state::managedWorkspaceTasks, WorkspaceList { full });
    EXPECT_TRUE(plan().snapshotNoticeHidden);
}

} // namespace

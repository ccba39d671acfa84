/*
 * Exercises the arithmetic that places a row of tabs, then the capture of layout widths and the
 * anchors used by drops. The fixture fills one set of inputs, and a test changes a few fields
 * before it calls placeTaskRow again. Those changes last until the end of the test, so a later
 * expectation rests on the assignments above it.
 */
#include "taskbar/view/TaskRowPlacement.h"
#include "RecordingTaskCommands.h"
#include "taskbar/view/DropAnchors.h"
#include "taskbar/view/TaskbarContentPlan.h"

#include <gtest/gtest.h>

using namespace deze;
using namespace deze::taskbar;
using namespace Qt::Literals::StringLiterals;

namespace {

TaskbarEntry window(const QString& id)
{
    return TaskbarEntry { id, test::RecordingTaskCommands::window(id, u"t"_s) };
}

class TaskRowPlacementTest : public ::testing::Test {
protected:
    TaskRowPlacementInputs in;
    void SetUp() override
    {
        in.entries = { window(u"a"_s), window(u"b"_s) };
        // Neighbours stand 4 points apart with no gap at the ends: 100 + 4 + 100. The list runs
        // parallel to entries, so a test that adds a tab has to add its width too.
        in.widths = { 100, 100 }; // 204 in all
        in.taskAreaWidth = 1000;
        in.barFrame = QRectF(0, 0, 1600, 34);
        // The area spans 300 to 1300, so it shares its middle, 800, with the bar. Centring on
        // either gives the same shift until a test moves the area.
        in.taskAreaFrame = QRectF(300, 3, 1000, 28);
        in.centerAutoShift = false;
    }
};

TEST_F(TaskRowPlacementTest, ShiftFollowsTheTabLocation)
{
    EXPECT_DOUBLE_EQ(placeTaskRow(in).shift, 0); // Classic
    in.tabLocation = u"Center"_s;
    EXPECT_DOUBLE_EQ(placeTaskRow(in).shift, 398); // (1000 − 204) / 2
    in.tabLocation = u"Reversed"_s;
    in.taskAreaWidth = 216.7; // 12.7 free
    // The free space is cut down to whole points, not rounded: 12.7 moves the row by 12.
    EXPECT_DOUBLE_EQ(placeTaskRow(in).shift, 12);
    in.tabLocation = u"Anything"_s;
    EXPECT_DOUBLE_EQ(placeTaskRow(in).shift, 0);
}

TEST_F(TaskRowPlacementTest, RowWiderThanItsAreaIsNeverShifted)
{
    // 150 − 204 leaves −54, and without the lower limit of 0 the row would start before its area.
    in.taskAreaWidth = 150;
    for (const auto& location : { u"Classic"_s, u"Center"_s, u"Reversed"_s }) {
        in.tabLocation = location;
        EXPECT_DOUBLE_EQ(placeTaskRow(in).shift, 0) << location.toStdString();
    }
}

TEST_F(TaskRowPlacementTest, CentringLeavesTheAllWindowsTabOut)
{
    in.tabLocation = u"Center"_s;
    in.entries.prepend(window(entryid::allWindows));
    in.widths = { 16, 100, 100 }; // 224 in all
    in.taskAreaWidth = 500;
    // The first tab's 16 and its gap of 4 come off the free space. The other two tabs then start
    // at 128 + 20 = 148, which is the middle of the area for a row 204 wide.
    EXPECT_DOUBLE_EQ(placeTaskRow(in).shift, 128); // (276 − 20) / 2
    in.taskAreaWidth = 240; // 16 free: a negative half
    EXPECT_DOUBLE_EQ(placeTaskRow(in).shift, 0);
}

TEST_F(TaskRowPlacementTest, AutoShiftCentresOnTheBarWithinTheTaskArea)
{
    in.tabLocation = u"Center"_s;
    in.centerAutoShift = true;
    auto p = placeTaskRow(in);
    EXPECT_DOUBLE_EQ(p.shift, 398); // 800 − 300 − 102
    in.widths = { 450, 450 }; // 904
    EXPECT_DOUBLE_EQ(placeTaskRow(in).shift, 48); // 500 − 452
    // Centring alone would give 800 − 0 − 452 = 348, but only 1000 − 904 = 96 is free, so the
    // shift stops there.
    in.taskAreaFrame = QRectF(0, 3, 1000, 28); // the middle would push the row past the trailing edge
    EXPECT_DOUBLE_EQ(placeTaskRow(in).shift, 96);
    in.widths = { 100, 100 };
    in.taskAreaFrame = QRectF(1000, 3, 500, 28); // the middle lies before the area
    in.taskAreaWidth = 500;
    EXPECT_DOUBLE_EQ(placeTaskRow(in).shift, 0);
    // That distance is 598, more than the 500 − 204 = 296 left over, so the upper limit decides
    // the result.
    in.rightVariant = true; // measured from the area's right end: 1500 − 800 − 102
    EXPECT_DOUBLE_EQ(placeTaskRow(in).shift, 296);

    in.sideLocation = true; // side bars centre on the task area
    EXPECT_DOUBLE_EQ(placeTaskRow(in).shift, 148);
}

TEST_F(TaskRowPlacementTest, CentreArrowsSpanTheBarOnlyWhenAutoShifting)
{
    in.centerArrowsEnabled = true;
    EXPECT_FALSE(placeTaskRow(in).showsCenterArrows); // only for "Center"
    in.tabLocation = u"Center"_s;
    auto p = placeTaskRow(in);
    EXPECT_TRUE(p.showsCenterArrows);
    EXPECT_DOUBLE_EQ(p.centerArrowsWidth, 1000);
    EXPECT_DOUBLE_EQ(p.centerArrowsOffset, 0);
    in.centerAutoShift = true;
    p = placeTaskRow(in);
    EXPECT_DOUBLE_EQ(p.centerArrowsWidth, 1600);
    EXPECT_DOUBLE_EQ(p.centerArrowsOffset, -300);
    in.rightVariant = true;
    EXPECT_DOUBLE_EQ(placeTaskRow(in).centerArrowsOffset, -300); // 1600 − 1300
    in.sideLocation = true;
    EXPECT_DOUBLE_EQ(placeTaskRow(in).centerArrowsWidth, 1000);
    in.centerArrowsEnabled = false; // the machine speed turned them off
    EXPECT_FALSE(placeTaskRow(in).showsCenterArrows);
}

TEST_F(TaskRowPlacementTest, StretchOnlyWithoutOverflowSideOrResize)
{
    in.stretchToFitActive = true;
    in.stretch = [](const QList<double>& widths, const QList<TaskbarEntry>&, double available) {
        return QList<double>(widths.size(), (available - 4 * (widths.size() - 1)) / widths.size());
    };
    auto p = placeTaskRow(in);
    EXPECT_TRUE(p.stretched);
    EXPECT_EQ(p.widths, (QList<double> { 498, 498 }));
    EXPECT_DOUBLE_EQ(p.totalWidth, 1000);
    for (auto blocker : { &TaskRowPlacementInputs::hasOverflowRows, &TaskRowPlacementInputs::sideLocation }) {
        auto other = in;
        other.*blocker = true;
        EXPECT_EQ(placeTaskRow(other).widths, in.widths);
    }
    in.armedResizeID = u"a"_s;
    EXPECT_EQ(placeTaskRow(in).widths, (QList<double> { 100, 100 }));
}

TEST_F(TaskRowPlacementTest, ArmedResizeHoldsTheShift)
{
    in.tabLocation = u"Center"_s;
    in.armedResizeID = u"a"_s;
    // While a resize is armed the saved shift wins over the computed one, so the row doesn't slide
    // as a tab changes width. Once the id is reset, 404 points of tabs centre at (1000 − 404) / 2
    // = 298.
    in.tabShiftDuringResize = 398;
    in.widths = { 100, 300 };
    EXPECT_DOUBLE_EQ(placeTaskRow(in).shift, 398);
    in.armedResizeID.reset();
    EXPECT_DOUBLE_EQ(placeTaskRow(in).shift, 298);
}

TEST_F(TaskRowPlacementTest, TrailingZoneCoversTheEmptyPartOfTheRow)
{
    auto p = placeTaskRow(in);
    EXPECT_DOUBLE_EQ(p.trailingZoneX, 204);
    EXPECT_DOUBLE_EQ(p.trailingZoneWidth, 796);
    in.taskAreaWidth = 100;
    // The row ends 104 points past the area, yet the zone keeps a width of 4 instead of turning
    // negative.
    EXPECT_DOUBLE_EQ(placeTaskRow(in).trailingZoneWidth, 4);
}

TEST(LayoutCapture, StoresOncePerRequestAndUntilBothArePositive)
{
    LayoutCapture capture;
    EXPECT_FALSE(captureLayoutWidths(capture, 0, 500));
    EXPECT_TRUE(capture.pending);
    EXPECT_TRUE(captureLayoutWidths(capture, 1600, 1000));
    EXPECT_FALSE(capture.pending);
    EXPECT_FALSE(captureLayoutWidths(capture, 1200, 800)); // frozen until asked again
    EXPECT_DOUBLE_EQ(capture.savedTaskAreaWidth, 1000);
    capture.pending = true;
    EXPECT_TRUE(captureLayoutWidths(capture, 1200, 800));
    EXPECT_DOUBLE_EQ(capture.savedTaskbarScreenWidth, 1200);
    capture.savedTaskAreaWidth = 0; // a saved width not yet positive
    // No new request was made, but a saved width of 0 counts as not captured yet.
    EXPECT_TRUE(captureLayoutWidths(capture, 1300, 900));
}

TEST(DropAnchors, AnchorsAndDraggableEnds)
{
    RunningAppGroup group { .id = u"auto:5"_s };
    group.windows = { test::RecordingTaskCommands::window(u"g1"_s, u"a"_s),
        test::RecordingTaskCommands::window(u"g2"_s, u"b"_s) };
    ManagedWorkspaceTask ws { .id = u"workspace:3"_s };
    const QList<TaskbarEntry> entries { window(entryid::styles), TaskbarEntry { group.id, group },
        window(u"w1"_s), TaskbarEntry { ws.id, ws }, TaskbarEntry { u"auto:6"_s, RunningAppGroup {} } };

    // A group is anchored by its first window and a workspace by its own id; a group without
    // windows has no anchor.
    EXPECT_EQ(dropAnchor(entries[1]), u"g1"_s);
    EXPECT_EQ(dropAnchor(entries[3]), ws.id);
    EXPECT_FALSE(dropAnchor(entries[4]));
    EXPECT_FALSE(dropAnchor(TaskbarEntry { u"workspace-group"_s, WorkspaceGroup {} }));

    // The range is half open: 0 to 3 covers Styles, the group and w1. With the last argument true
    // the group is passed over in favour of a plain window.
    EXPECT_EQ(firstDraggableEntryID(entries, 0, 3, false), u"g1"_s); // the Styles tab is skipped
    EXPECT_EQ(lastDraggableEntryID(entries, 0, 3, false), u"w1"_s);
    EXPECT_EQ(firstDraggableEntryID(entries, 0, 3, true), u"w1"_s);
    EXPECT_EQ(lastDraggableEntryID(entries, 0, 4, false), ws.id);
    // The search settles on the last entry and doesn't step back to the workspace before it.
    EXPECT_FALSE(lastDraggableEntryID(entries, 0, 5, false)); // the last one has no anchor
    EXPECT_FALSE(firstDraggableEntryID(entries, 0, 1, false)); // only the Styles tab
    EXPECT_FALSE(firstDraggableEntryID(entries, 5, 3, false));
    EXPECT_EQ(lastDraggableEntryID(entries, 2, 99, true), u"w1"_s);

    EXPECT_EQ(overflowEdgeLeftCue(17), u"overflow-edge-left:17"_s);
    EXPECT_EQ(overflowEdgeRightCue(17), u"overflow-edge-right:17"_s);
}

} // namespace

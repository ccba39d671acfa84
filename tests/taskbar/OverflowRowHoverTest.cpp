/*
 * Checks the timed hover state of overflow rows on a simulated clock, and the functions that lock
 * windows into the main row. Pointer events first put a row among the pending enters or leaves;
 * once the delay has run, it joins or leaves hoveredOverflowRows. The entry points for rows and
 * reveal strips feed this same state, and the collapse from the main row schedules leaves in it.
 * The lock tests work on a list of entries and a set of dragged windows, which is emptied once its
 * windows have joined the lock.
 */
#include "taskbar/view/OverflowRowHover.h"
#include "RecordingTaskCommands.h"
#include "model/AppModel.h"
#include "support/SimFixture.h"
#include "taskbar/view/MainRowLock.h"
#include "taskbar/view/OverflowRow.h"

#include <gtest/gtest.h>

using namespace deze;
using namespace deze::taskbar;
using namespace Qt::Literals::StringLiterals;

namespace {

class OverflowRowHoverTest : public test::SimFixture {
protected:
    AppModel model { platform() };
    OverflowRowHover hover { model, platform() };
    OverflowRow row1 { 1, 5, 2, true, 600, { 100, 100 }, 34, 96 };

    void SetUp() override
    {
        model.set(setting::taskbarLocation, u"bottomL"_s);
        model.set(setting::autoHideOverflow, true);
        // Two screens side by side, A from x = 0 to 1600 and B from 1600 to 2800. The start edge
        // rule is measured on the screen under the pointer, so one screen could not show it fully.
        static_cast<sim::SimScreens&>(sim.desktop.screens())
            .setScreens({ platform::ScreenInfo { u"A"_s, QRectF(0, 0, 1600, 900), QRectF(0, 0, 1600, 900),
                              1.0, QSize(1600, 900) },
                platform::ScreenInfo { u"B"_s, QRectF(1600, 0, 1200, 900), QRectF(1600, 0, 1200, 900), 1.0,
                    QSize(1200, 900) } });
        pointerAt(800);
    }
    void pointerAt(double x) { sim.desktop.pointer = QPointF(x, 880); }
    void wait(double s)
    {
        advance(s);
        sim.clock.runDue();
    }
    bool hovered(int id) const { return hover.state().hoveredOverflowRows.contains(id); }
};

TEST_F(OverflowRowHoverTest, RowCountsAsHoveredOnlyAfterTheEnterDelay)
{
    hover.handleOverflowRowHover(true, 1);
    EXPECT_TRUE(hover.state().pendingHoverEnters.contains(1));
    // 0.11 s is too early and 0.13 s is enough, which puts the enter delay between them. The leave
    // delay lies between 0.39 and 0.41 s in the same way.
    wait(0.11);
    EXPECT_FALSE(hovered(1));
    wait(0.02);
    EXPECT_TRUE(hovered(1));
    EXPECT_TRUE(hover.state().pendingHoverEnters.isEmpty());

    hover.handleOverflowRowHover(false, 1);
    wait(0.39);
    EXPECT_TRUE(hovered(1));
    wait(0.02);
    EXPECT_FALSE(hovered(1));
}

TEST_F(OverflowRowHoverTest, ReenteringWithinTheLeaveDelayKeepsTheRowHovered)
{
    hover.handleOverflowRowHover(true, 1);
    wait(0.2);
    hover.handleOverflowRowHover(false, 1);
    wait(0.2);
    hover.handleOverflowRowHover(true, 1);
    wait(0.3); // the first leave comes due and finds nothing pending
    EXPECT_TRUE(hovered(1));
    wait(1);
    EXPECT_TRUE(hovered(1));
}

TEST_F(OverflowRowHoverTest, QuickPassDoesNotOpenTheRow)
{
    hover.handleOverflowRowHover(true, 2);
    wait(0.05);
    // Leaving after 0.05 s withdraws the pending enter. The row never counted as hovered, so no
    // leave stays pending either.
    hover.handleOverflowRowHover(false, 2);
    wait(1);
    EXPECT_FALSE(hovered(2));
    EXPECT_TRUE(hover.state().pendingHoverEnters.isEmpty());
    EXPECT_TRUE(hover.state().pendingHoverLeaves.isEmpty());
}

TEST_F(OverflowRowHoverTest, PointerNearTheStartEdgeDoesNotOpenTheRows)
{
    struct Case {
        QString location;
        double x;
        bool opens;
    };
    // The guard covers the end where the bar starts: 300 from it blocks and 500 does not. For
    // bottomR that is the right end, so 1300 on a 1600 wide screen is 300 away and blocked. The
    // side bar is not guarded, as x = 10 opens its row.
    for (const auto& c : { Case { u"bottomL"_s, 300, false }, Case { u"bottomL"_s, 500, true },
             Case { u"bottomR"_s, 1300, false }, Case { u"bottomR"_s, 1100, true },
             Case { u"bottomL"_s, 1700, false }, // 100 from the second screen's left edge
             Case { u"leftSide"_s, 10, true }, Case { u"bottomL"_s, 5000, true } }) { // no screen: no guard
        // Drops the hover left by the case before, which would otherwise make a blocked row look
        // open.
        hover.clearAll();
        model.set(setting::taskbarLocation, c.location);
        pointerAt(c.x);
        hover.handleOverflowRowHover(true, 1);
        wait(0.2);
        EXPECT_EQ(hovered(1), c.opens) << c.location.toStdString() << " at " << c.x;
    }
}

TEST_F(OverflowRowHoverTest, NothingMovesWhileOverflowRowsStayOpen)
{
    model.set(setting::autoHideOverflow, false);
    hover.handleOverflowRowHover(true, 1);
    hover.topOverflowRowHoverChanged(true, 1, true);
    hover.overflowRevealStripHoverChanged(true, false, 1);
    wait(1);
    EXPECT_EQ(hover.state(), OverflowHoverState {});
}

TEST_F(OverflowRowHoverTest, CollapsedBottomRowsOpenOnlyThroughTheirRevealStrip)
{
    // The arguments are hovering, top style, rows open and the row. A collapsed row ignores the
    // pointer, and the reveal strip opens it in its place.
    hover.overflowRowHoverChanged(true, false, false, row1); // collapsed: ignored
    wait(0.2);
    EXPECT_FALSE(hovered(1));
    hover.overflowRevealStripHoverChanged(true, false, 1);
    wait(0.2);
    EXPECT_TRUE(hovered(1));
    hover.overflowRowHoverChanged(false, false, true, row1); // open now: leaving closes
    wait(0.5);
    EXPECT_FALSE(hovered(1));
    hover.overflowRowHoverChanged(true, true, true, row1); // top-style bars use the panel
    wait(0.2);
    EXPECT_FALSE(hovered(1));
}

TEST_F(OverflowRowHoverTest, TopStyleMovesBetweenRowAndRevealStripWithoutClosing)
{
    model.set(setting::taskbarLocation, u"topL"_s);
    hover.overflowRevealStripHoverChanged(true, true, 3);
    wait(0.2);
    EXPECT_TRUE(hovered(3));
    // The enter arrives before the leave, so the pointer is on the row or the strip throughout.
    // Leaving one must not close the row while the other is still hovered; it closes after the
    // leave delay once both are gone.
    hover.topOverflowRowHoverChanged(true, 3, true); // onto the row …
    hover.overflowRevealStripHoverChanged(false, true, 3); // … off the strip
    wait(1);
    EXPECT_TRUE(hovered(3));
    hover.overflowRevealStripHoverChanged(true, true, 3);
    hover.topOverflowRowHoverChanged(false, 3, true); // back onto the strip
    wait(1);
    EXPECT_TRUE(hovered(3));
    hover.overflowRevealStripHoverChanged(false, true, 3); // gone from both
    wait(0.5);
    EXPECT_FALSE(hovered(3));

    // Leaving a closed row drops its pending enter.
    hover.topOverflowRowHoverChanged(true, 2, false);
    hover.topOverflowRowHoverChanged(false, 2, false);
    wait(0.5);
    EXPECT_FALSE(hovered(2));
}

TEST_F(OverflowRowHoverTest, MainRowFoldsHoveredRowsUnlessDraggingOrPressed)
{
    hover.handleOverflowRowHover(true, 1);
    hover.handleOverflowRowHover(true, 2);
    wait(0.2);
    // Row 3 has not served its enter delay, so it is pending while 1 and 2 are hovered. The
    // collapse below has to take it along, or it could open after the pointer had moved to the
    // main row.
    hover.handleOverflowRowHover(true, 3);

    hover.collapseHoveredOverflowRows(true, true); // a task is dragged
    sim.desktop.mouseButtons = 1;
    hover.collapseHoveredOverflowRows(true, false); // a button is held
    sim.desktop.mouseButtons = 0;
    hover.collapseHoveredOverflowRows(false, false); // not over the main row
    EXPECT_TRUE(hover.state().pendingHoverLeaves.isEmpty());

    hover.collapseHoveredOverflowRows(true, false);
    EXPECT_EQ(hover.state().pendingHoverLeaves, (QSet<int> { 1, 2, 3 }));
    wait(0.5);
    EXPECT_TRUE(hover.state().hoveredOverflowRows.isEmpty());
}

TEST_F(OverflowRowHoverTest, LatchAndClear)
{
    hover.latchOverflowOpen();
    EXPECT_TRUE(hover.state().overflowLatchedOpen);
    hover.handleOverflowRowHover(true, 1);
    hover.clearAll();
    // Long enough for the enter started above to come due, so clearAll must have withdrawn it
    // along with the latch.
    wait(0.2);
    EXPECT_EQ(hover.state(), OverflowHoverState {});
}

class MainRowLockTest : public test::SimFixture {
protected:
    AppModel model { platform() };
    QList<TaskbarEntry> entries;
    QSet<QString> dragged { u"d1"_s };

    void SetUp() override
    {
        for (int i = 1; i <= 4; ++i) {
            const auto item = test::RecordingTaskCommands::window(u"w%1"_s.arg(i), u"t"_s);
            entries.append(TaskbarEntry { item.id, item });
        }
        RunningAppGroup group { .id = u"auto:9"_s };
        group.windows = { test::RecordingTaskCommands::window(u"g1"_s, u"a"_s),
            test::RecordingTaskCommands::window(u"g2"_s, u"b"_s) };
        // The order becomes w1, the group with g1 and g2, w2, w3, w4. The group is one entry but
        // stands for two windows, so counts of entries and of locked IDs differ.
        entries.insert(1, TaskbarEntry { group.id, group });
    }
};

TEST_F(MainRowLockTest, DropOnAnEmptyRowLocksTheMainRowWithTheDraggedWindows)
{
    // The first 3 entries are w1, the group and w2, which make four windows; d1 comes as the
    // fifth.
    lockMainRow(model, entries, 3, dragged);
    EXPECT_TRUE(model.taskbarOverflowReturnLocked());
    EXPECT_EQ(
        model.taskbarLockedMainWindowIDs(), (StringSet { u"w1"_s, u"g1"_s, u"g2"_s, u"w2"_s, u"d1"_s }));
    EXPECT_TRUE(dragged.isEmpty());

    dragged = { u"d2"_s };
    lockMainRow(model, entries, 5, dragged); // already locked: only the dragged windows join
    // The five from before and d2 make 6. Counting afresh from 5 entries would give w1, g1, g2,
    // w2, w3, w4 and d2, which is 7.
    EXPECT_EQ(model.taskbarLockedMainWindowIDs().size(), 6);
    EXPECT_TRUE(dragged.isEmpty());
}

TEST_F(MainRowLockTest, DropOnTabsChangesTheLockOnlyWhileLocked)
{
    releaseDraggedWindows(model, dragged);
    EXPECT_FALSE(model.taskbarOverflowReturnLocked());
    EXPECT_TRUE(model.taskbarLockedMainWindowIDs().isEmpty());
    EXPECT_EQ(dragged, (QSet<QString> { u"d1"_s }));

    model.set(state::taskbarOverflowReturnLocked, true);
    // While locked, the call puts the dragged windows into the locked set, whatever its name
    // suggests, and empties dragged. Unlocked, the same call above left both alone, so the caller
    // still had its dragged windows.
    releaseDraggedWindows(model, dragged);
    EXPECT_EQ(model.taskbarLockedMainWindowIDs(), (StringSet { u"d1"_s }));
    EXPECT_TRUE(dragged.isEmpty());
}

TEST_F(MainRowLockTest, LockButtonToggles)
{
    // Two entries lock three windows, since the group brings both of its own. The second call
    // unlocks and clears the set.
    toggleMainRowLock(model, entries, 2);
    EXPECT_TRUE(model.taskbarOverflowReturnLocked());
    EXPECT_EQ(model.taskbarLockedMainWindowIDs(), (StringSet { u"w1"_s, u"g1"_s, u"g2"_s }));
    toggleMainRowLock(model, entries, 2);
    EXPECT_FALSE(model.taskbarOverflowReturnLocked());
    EXPECT_TRUE(model.taskbarLockedMainWindowIDs().isEmpty());
}

} // namespace

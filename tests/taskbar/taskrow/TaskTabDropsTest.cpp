#include "taskbar/taskrow/TaskTabDrops.h"
#include "../RecordingTaskCommands.h"
#include "../TaskbarFixture.h"
#include "appearance/views/TabSystemColorPicker.h"
#include "support/CountedRequests.h"
#include "taskbar/effects/RevealPulse.h"
#include "taskbar/groups/views/RunningAppGroupButton.h"
#include "taskbar/taskrow/views/TaskRow.h"
#include "taskbar/taskrow/views/WorkspacePopupPanel.h"
#include "taskbar/view/TaskDrops.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze {
namespace {

struct ZoneCase {
    double width;
    double x;
    const char* cue;
};

class DropZones : public ::testing::TestWithParam<ZoneCase> { };

TEST_P(DropZones, EachEndIsTwentyTwoPercentBetweenSevenPointsAndTwentyEightPercent)
{
    const ZoneCase c = GetParam();
    EXPECT_EQ(dropZoneCue(c.x, c.width, u"t"_s), QString::fromLatin1(c.cue)) << c.width << " at " << c.x;
}

INSTANTIATE_TEST_SUITE_P(TabWidths, DropZones,
    ::testing::Values(ZoneCase { 100, 0, "before:t" }, ZoneCase { 100, 22, "before:t" },
        ZoneCase { 100, 22.1, "into:t" }, ZoneCase { 100, 77.9, "into:t" }, ZoneCase { 100, 78, "after:t" },
        ZoneCase { 100, 100, "after:t" },
        // 22 % would be 6.2 points: the zone is held at 7.
        ZoneCase { 28, 7, "before:t" }, ZoneCase { 28, 7.1, "into:t" }, ZoneCase { 28, 20.9, "into:t" },
        ZoneCase { 28, 21, "after:t" },
        // 7 points would pass 28 % of 20: the zone is 5.6.
        ZoneCase { 20, 5.6, "before:t" }, ZoneCase { 20, 5.7, "into:t" }, ZoneCase { 20, 14.3, "into:t" },
        ZoneCase { 20, 14.4, "after:t" }));

RunningAppItem window(const QString& id)
{
    RunningAppItem t;
    t.id = id;
    t.appName = u"Example"_s;
    t.processIdentifier = 40;
    return t;
}

RunningAppGroup group(const QString& id, QStringList windowIDs)
{
    RunningAppGroup g;
    g.id = id;
    g.appName = u"Example"_s;
    for (const QString& w : windowIDs)
        g.windows << window(w);
    return g;
}

TEST(TabDropOutcomes, EndsReorderByTheRowsDirectionAndTheMiddleGroups)
{
    using C = TabDropOutcome::Change;
    struct Case {
        const char* cue;
        bool reversed;
        C change;
        const char* anchor;
        bool after;
    };
    const Case window[] = {
        { "before:b", false, C::Move, "b", false },
        { "after:b", false, C::Move, "b", true },
        // Drawn in reverse order: the leading zone is later in the model's order.
        { "before:b", true, C::Move, "b", true },
        { "after:b", true, C::Move, "b", false },
        { "into:b", false, C::GroupWithTask, "b", false },
    };
    for (const Case& c : window) {
        const TabDropOutcome o = windowTabDrop(u"a"_s, u"b"_s, QString::fromLatin1(c.cue), c.reversed);
        EXPECT_EQ(o.change, c.change) << c.cue << c.reversed;
        EXPECT_EQ(o.anchor, QString::fromLatin1(c.anchor)) << c.cue;
        EXPECT_EQ(o.after, c.after) << c.cue << c.reversed;
    }
    // A tab dropped on itself moves nothing, whatever its zone.
    for (const char* cue : { "before:a", "into:a", "after:a" })
        EXPECT_EQ(windowTabDrop(u"a"_s, u"a"_s, QString::fromLatin1(cue), false).change, C::Nothing);

    const RunningAppGroup g = group(u"app:x"_s, { u"w1"_s, u"w2"_s });
    const Case onGroup[] = {
        // The ends place next to the group's first window, never into the group.
        { "before:app:x", false, C::Move, "w1", false },
        { "after:app:x", false, C::Move, "w1", true },
        { "after:app:x", true, C::Move, "w1", false },
        { "into:app:x", false, C::JoinGroup, "app:x", false },
    };
    for (const Case& c : onGroup) {
        const TabDropOutcome o = groupTabDrop(u"a"_s, g, QString::fromLatin1(c.cue), c.reversed);
        EXPECT_EQ(o.change, c.change) << c.cue;
        EXPECT_EQ(o.anchor, QString::fromLatin1(c.anchor)) << c.cue;
        EXPECT_EQ(o.after, c.after) << c.cue << c.reversed;
    }
    EXPECT_EQ(groupTabDrop(u"group::app:x"_s, g, u"into:app:x"_s, false).change, C::Nothing);
    // A group without windows has no first window to stand beside: any zone joins it.
    EXPECT_EQ(
        groupTabDrop(u"a"_s, group(u"custom:k"_s, {}), u"before:custom:k"_s, false).change, C::JoinGroup);
}

class TaskRowDrops : public test::TaskbarFixture {
protected:
    test::CountedRequests requests;
    TaskRowDrops()
        : pulse(model(), platform().clock), row({ model(), platform(), actions, requests, pulse, popup, colorPicker })
    { }

    void drag(const QString& key)
    {
        row.beginDrag(key, { key });
        actions.calls.clear();
    }

    test::RecordingTaskCommands actions;
    appearance::TabSystemColorPicker colorPicker;
    WorkspacePopupPanelController popup;
    RevealPulse pulse;
    TaskRow row;
};

TEST_F(TaskRowDrops, HoverShowsTheZonesCueAndLeavingClearsOnlyItsOwn)
{
    row.hoverTab(u"a"_s, 50, 100);
    EXPECT_FALSE(row.state().taskDropCue) << "no drag of the row: no cue";

    drag(u"w9"_s);
    EXPECT_TRUE(model().taskbarDragInProgress());
    row.hoverTab(u"a"_s, 50, 100);
    EXPECT_EQ(row.state().taskDropCue, u"into:a"_s);
    row.hoverTab(u"b"_s, 5, 100);
    // Tab A's leave comes after B's enter: B's cue stays.
    row.leaveTab(u"a"_s);
    EXPECT_EQ(row.state().taskDropCue, u"before:b"_s);
    row.leaveTab(u"b"_s);
    EXPECT_FALSE(row.state().taskDropCue);
}

TEST_F(TaskRowDrops, ADropIntoAWindowsTabMakesAGroupClearsTheDragAndRestartsTheTimers)
{
    drag(u"w9"_s);
    row.setDropCue(u"into:w1"_s);
    QStringList committed;
    TaskSlotInputs inputs;
    inputs.width = 100;
    inputs.onDropCommitted
        = [&](const QString& id, bool reorder) { committed << id + (reorder ? u" reorder"_s : u" group"_s); };
    EXPECT_TRUE(row.dropOnWindowTab(window(u"w1"_s), 50, inputs));
    EXPECT_EQ(actions.calls, (QStringList { u"group w9 with w1"_s, u"timers"_s }));
    EXPECT_EQ(committed, QStringList { u"w9 group"_s });
    EXPECT_FALSE(row.state().draggedTaskID);
    EXPECT_FALSE(row.state().taskDropCue);
    EXPECT_FALSE(model().taskbarDragInProgress());
}

TEST_F(TaskRowDrops, EveryWayOfFinishingRestartsTheRightTimers)
{
    struct Case {
        bool hidden;
        bool resizing;
        QStringList timers;
    };
    const Case cases[] = {
        { false, false, { u"timers"_s } },
        { true, false, { u"background timer"_s } },
        { false, true, {} },
    };
    for (const Case& c : cases) {
        model().set(state::taskbarIsHidden, c.hidden);
        model().set(state::taskResizeSuspended, c.resizing);
        // A drop on the tab itself moves nothing and still ends the drag.
        drag(u"w1"_s);
        EXPECT_TRUE(row.dropOnWindowTab(window(u"w1"_s), 90, { .width = 100 }));
        EXPECT_EQ(actions.calls, c.timers) << c.hidden << c.resizing;
        EXPECT_FALSE(model().taskbarDragInProgress());
        // Released outside the taskbar: no drop ever came.
        drag(u"w1"_s);
        row.finishDrag();
        EXPECT_EQ(actions.calls, c.timers) << c.hidden << c.resizing;
        // Finishing twice restarts nothing more.
        actions.calls.clear();
        row.finishDrag();
        EXPECT_TRUE(actions.calls.isEmpty());
    }
}

TEST_F(TaskRowDrops, AnOutsideDropIsRefusedAndChangesNothing)
{
    row.setDropCue(u"before:w1"_s);
    EXPECT_FALSE(row.dropOnWindowTab(window(u"w1"_s), 10, { .width = 100 }));
    EXPECT_FALSE(row.dropOnGroupTab(group(u"app:x"_s, { u"w1"_s }), 50, { .width = 100 }));
    EXPECT_TRUE(actions.calls.isEmpty());
    EXPECT_FALSE(row.state().taskDropCue);
}

TEST_F(TaskRowDrops, GroupTabsJoinOrPlaceBesideTheirFirstWindowOnMirroredAndReversedRows)
{
    struct Case {
        double x;
        bool mirrored; // a right-anchored bar: the leading end is the tab's right one
        bool placeAfterTarget;
        const char* call;
    };
    const RunningAppGroup g = group(u"app:x"_s, { u"w1"_s, u"w2"_s });
    const Case cases[] = {
        { 50, false, false, "join w9 into app:x" },
        { 5, false, false, "move w9 w1 before" },
        { 95, false, false, "move w9 w1 after" },
        // The bar's own row on the right: drawn from the right, so the right end is "before".
        { 95, true, true, "move w9 w1 before" },
        { 5, true, true, "move w9 w1 after" },
        // An overflow row of a left bar shows its entries in reverse order.
        { 5, false, true, "move w9 w1 after" },
    };
    for (const Case& c : cases) {
        drag(u"w9"_s);
        TaskSlotInputs inputs;
        inputs.width = 100;
        inputs.cueMirrored = c.mirrored;
        inputs.placeAfterTarget = c.placeAfterTarget;
        const double leading = c.mirrored ? inputs.width - c.x : c.x;
        EXPECT_TRUE(row.dropOnGroupTab(g, leading, inputs));
        ASSERT_FALSE(actions.calls.isEmpty());
        EXPECT_EQ(actions.calls.front(), QString::fromLatin1(c.call)) << c.x << c.mirrored;
    }
    drag(u"group::app:x"_s);
    EXPECT_TRUE(row.dropOnGroupTab(g, 50, { .width = 100 }));
    EXPECT_EQ(actions.calls, QStringList { u"timers"_s }) << "dropped on itself";
}

// Records the events a widget gets once it is no longer a group tab (past the tab's destructor).
class AfterTheTab final : public QObject {
public:
    QList<QEvent::Type> seen;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!qobject_cast<RunningAppGroupButton*>(watched))
            seen << event->type();
        return false;
    }
};

// A rebuilt row deletes the tab under the pointer: its QWidget destructor still sends it a leave,
// which passes the tab's drag-and-drop filter. That filter must not take the widget for a group
// tab then (the sanitizers stop the test at a call into the half-destroyed tab).
TEST_F(TaskRowDrops, AGroupTabDeletedUnderThePointerIsLeftAlone)
{
    QWidget window;
    window.resize(300, 40);
    const RunningAppGroup g = group(u"app:x"_s, { u"w1"_s, u"w2"_s });
    const TaskbarEntry entry { g.id, g, std::nullopt };
    TaskSlotInputs inputs;
    inputs.width = 100;
    inputs.entries = { entry };
    inputs.mainRowCount = 1;
    QWidget* tab = row.taskEntryView(0, entry, inputs, &window);
    ASSERT_TRUE(qobject_cast<RunningAppGroupButton*>(tab));
    tab->setGeometry(0, 0, 100, 40);
    window.show();
    AfterTheTab after;
    tab->installEventFilter(&after);
    drag(u"w9"_s);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The pointer comes over the tab the way the window system brings it.
    QTest::mouseMove(tab, QPoint(50, 20));
    ASSERT_TRUE(tab->underMouse());

    delete tab;
    EXPECT_TRUE(after.seen.contains(QEvent::Leave)) << "the case this test is about did not come about";
    EXPECT_FALSE(row.state().taskDropCue);
}

TEST_F(TaskRowDrops, LeavingTheBlankBufferEndsTheDragOnlyWithTheButtonUp)
{
    taskbar::TaskDragState state { u"w1"_s, u"overflow-edge-left:3"_s };
    taskbar::TaskDrops drops(model(), &actions, state);
    EXPECT_FALSE(drops.leavePopulatedBuffer(true));
    EXPECT_EQ(state.draggedTaskID, u"w1"_s);
    EXPECT_TRUE(drops.leavePopulatedBuffer(false));
    EXPECT_FALSE(state.draggedTaskID);
    EXPECT_FALSE(state.taskDropCue);
    EXPECT_TRUE(actions.calls.isEmpty()) << "nothing moves";
}

} // namespace
} // namespace deze

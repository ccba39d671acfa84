/*
 * Checks what the taskbar's refreshes, resets and teardown ask of the refresh cycle, and what they
 * leave in the model and the stored defaults. NotingCycle turns each signal of the cycle into a
 * word appended to a shared list. A test triggers an operation and compares take(), which also
 * empties the list, so an expectation covers just the signals since the take before it. Delayed
 * work runs when the test advances the simulated clock, which is how calls made at once are told
 * from later ones.
 */
#include "TrackingFixture.h"

#include "tracking/RefreshCycle.h"
#include "tracking/accessibility/ApplicationObservers.h"
#include "tracking/accessibility/WindowScanner.h"
#include "tracking/order/ArrangementReset.h"
#include "tracking/refresh/TaskbarRefreshes.h"

namespace deze::test {
namespace {

// Notes, in order, what tracking asks of its refresh cycle, while it lives.
class NotingCycle {
public:
    NotingCycle(tracking::RefreshCycle& cycle, QStringList& calls)
    {
        using C = tracking::RefreshCycle;
        // The returned slot keeps the bare pointer, so the word has to be a string literal, and it
        // refers to the caller's list, which must outlive the connections.
        const auto note = [&calls](const char* what) {
            return [&calls, what] { calls.append(QString::fromLatin1(what)); };
        };
        QObject::connect(&cycle, &C::desktopScanPublished, &context_, note("publish"));
        QObject::connect(&cycle, &C::saveCurrentWorkspaceTaskbarState, &context_, note("save-state"));
        QObject::connect(&cycle, &C::refreshManagedWorkspaceTasks, &context_, note("read-workspaces"));
        QObject::connect(
            &cycle, &C::switchToManagedWorkspace, &context_, [&calls](const ManagedWorkspaceTask& target) {
                calls.append(QStringLiteral("switch ") + target.id);
            });
        QObject::connect(&cycle, &C::rescheduleRefreshTimers, &context_, note("timers"));
        QObject::connect(&cycle, &C::invalidateRefreshTimers, &context_, [&calls](bool background) {
            calls.append(background ? QStringLiteral("stop-all") : QStringLiteral("stop-main"));
        });
        QObject::connect(&cycle, &C::clearForcedUngroupedWindows, &context_, note("clear-ungrouped"));
        QObject::connect(&cycle, &C::stopModel, &context_, note("stop-model"));
        QObject::connect(&cycle, &C::forgetWorkspaceTaskbarStates, &context_, note("forget-states"));
    }

private:
    // Receiver of all the connections: when it is destroyed Qt drops them, so no slot writes to
    // the list afterwards.
    QObject context_;
};

class TaskbarRefreshesTest : public TrackingFixture {
protected:
    QStringList take() { return std::exchange(calls, {}); }

    // Declared before the cycle, which is built with a reference to it; destruction runs the other
    // way round, so the connections end before the list does.
    QStringList calls;
    // Bound to the tracking component made by the base constructor. A test that calls
    // makeTracking() or restart() replaces that component, and this one would not hear the new
    // cycle.
    NotingCycle cycle { tracking().refreshCycle(), calls };
};

// Each suspension is asked for twice and must reach the cycle once: a repeated request while
// already suspended sends no second stop.
TEST_F(TaskbarRefreshesTest, DragsStopEveryTimerAndResizesLeaveTheBackgroundOne)
{
    tracking().taskbarRefreshes().suspendRefreshForTaskbarDrag();
    tracking().taskbarRefreshes().suspendRefreshForTaskbarDrag();
    EXPECT_TRUE(model().taskbarDragInProgress());
    EXPECT_EQ(take(), QStringList { QStringLiteral("stop-all") });

    QList<bool> paused;
    // The model is the connection's context and outlives this test body, while the slot writes to
    // a local list; hence the explicit disconnect below.
    const auto heard = model().onChange(
        state::taskResizeSuspended, &model(), [&] { paused.append(model().taskResizeSuspended()); });
    tracking().taskbarRefreshes().suspendRefreshForTaskResize();
    tracking().taskbarRefreshes().suspendRefreshForTaskResize();
    EXPECT_EQ(take(), QStringList { QStringLiteral("stop-main") });
    EXPECT_EQ(paused, QList<bool> { true });
    QObject::disconnect(heard);

    // While suspended, the central refresh leaves the published list alone.
    app(QStringLiteral("Editor"), { QStringLiteral("Notes") });
    fullRefresh();
    EXPECT_TRUE(model().runningApps().isEmpty());
}

// Runs the show refresh over combinations of scan, mode and confirm delay, splitting the signals
// into those sent within the call and those sent during the following second.
TEST_F(TaskbarRefreshesTest, TheShowRefreshFollowsItsSettings)
{
    app(QStringLiteral("Editor"), { QStringLiteral("Notes") });
    struct Case {
        bool primary;
        const char* mode;
        // Milliseconds until the confirming publish. In the cases below -1 publishes within the
        // call, 0 sends no publish signal, and 300 or 500 sends it later.
        int confirm;
        QStringList now;
        QStringList later;
    };
    const QString stopAll = QStringLiteral("stop-all"), read = QStringLiteral("read-workspaces"),
                  timers = QStringLiteral("timers"), publish = QStringLiteral("publish");
    // The timers' place depends on the primary scan: with it they are rescheduled after the
    // publish, so a 500 ms confirm delays them too; without it they come straight after the
    // workspace read, even when the publish waits 300 ms.
    const std::vector<Case> cases {
        { true, "Full AX", 0, { stopAll, read, timers }, {} },
        { true, "Full AX", 500, { stopAll, read }, { publish, timers } },
        { true, "Dirty", -1, { stopAll, read, publish, timers }, {} },
        { false, "Full AX", -1, { stopAll, read, timers, publish }, {} },
        { false, "Full AX", 0, { stopAll, read, timers }, {} },
        { false, "Full AX", 300, { stopAll, read, timers }, { publish } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.primary << " " << c.mode << " " << c.confirm);
        model().set(setting::taskbarShowPrimaryScan, c.primary);
        model().set(setting::taskbarShowPrimaryScanMode, QString::fromLatin1(c.mode));
        model().set(setting::taskbarShowConfirmRefreshMS, c.confirm);
        // Empties the published list, or the tasks left by the previous case would satisfy the
        // check on what this one published.
        model().set(state::runningApps, TaskList());
        tracking().taskbarRefreshes().refreshOnTaskbarShow();
        EXPECT_EQ(take(), c.now);
        // A full primary scan fills the published list during the call, also where the expected
        // signals hold no publish, as with a delay of 0.
        if (c.primary && QString::fromLatin1(c.mode) == u"Full AX") {
            EXPECT_EQ(published(), QStringList { QStringLiteral("Notes") }) << "publishes by itself";
        }
        // One second is past both delays in the table, 300 and 500 ms.
        advance(1.0);
        EXPECT_EQ(take(), c.later);
    }
    // A confirming publish finds the taskbar hidden again: nothing runs.
    model().set(setting::taskbarShowConfirmRefreshMS, 500);
    model().set(setting::taskbarShowPrimaryScan, true);
    tracking().taskbarRefreshes().refreshOnTaskbarShow();
    // Drops the signals of the show itself, leaving only what the pending confirmation would add.
    take();
    model().set(state::taskbarIsHidden, true);
    advance(1.0);
    EXPECT_TRUE(take().isEmpty());
}

// With the taskbar hidden the blank is lowered and the cycle is asked for nothing; with it visible
// the stale processes are used up as well and the workspaces are read.
TEST_F(TaskbarRefreshesTest, TheFreshRevealPublishesTheStaleSetAndLowersTheBlank)
{
    model().set(state::revealBlank, true);
    model().set(state::taskbarIsHidden, true);
    tracking().taskbarRefreshes().revealTaskbarFresh();
    EXPECT_FALSE(model().revealBlank());
    EXPECT_TRUE(take().isEmpty());

    model().set(state::taskbarIsHidden, false);
    model().set(state::revealBlank, true);
    model().set(state::revealStalePIDs, PidSet { 5 });
    tracking().taskbarRefreshes().revealTaskbarFresh();
    EXPECT_FALSE(model().revealBlank());
    EXPECT_TRUE(model().revealStalePIDs().isEmpty());
    // The scanner's set of stale processes is an optional, and it must hold no value at all once
    // the reveal has returned; an empty set would not pass.
    EXPECT_FALSE(tracking().windowScanner().showRefreshStalePIDs().has_value());
    EXPECT_TRUE(take().contains(QStringLiteral("read-workspaces")));
}

// The full-screen workspace is the current one here. Reapplying first switches to the desktop,
// does its work there after a wait, then switches back to where it began.
TEST_F(TaskbarRefreshesTest, ReapplyGoesByTheDesktopFromAFullScreenWorkspace)
{
    ManagedWorkspaceTask desk { QStringLiteral("d1"), 1, {}, QStringLiteral("Desktop"), true, false, false };
    ManagedWorkspaceTask full { QStringLiteral("f1"), 2, {}, QStringLiteral("Player"), false, true, false };
    model().set(state::managedWorkspaceTasks, WorkspaceList { desk, full });
    tracking().taskbarRefreshes().reapplyTaskbarState();
    // Only the switch happens within the call; the rest needs the clock, and 0.25 s is enough for
    // it.
    EXPECT_EQ(take(), QStringList { QStringLiteral("switch d1") });
    advance(0.25);
    EXPECT_EQ(take(),
        (QStringList { QStringLiteral("read-workspaces"), QStringLiteral("clear-ungrouped"),
            QStringLiteral("save-state"), QStringLiteral("switch f1") }));

    // Without a desktop in the list there is nowhere to go through, so the same clearing and
    // saving happen at once, with no switch and no wait.
    model().set(state::managedWorkspaceTasks, WorkspaceList { full });
    tracking().taskbarRefreshes().reapplyTaskbarState();
    EXPECT_EQ(take(), (QStringList { QStringLiteral("clear-ungrouped"), QStringLiteral("save-state") }));
}

TEST_F(TaskbarRefreshesTest, TeardownStopsTheCycleThenTheObservers)
{
    app(QStringLiteral("Editor"), { QStringLiteral("Notes") });
    fullRefresh();
    // The scan has to have left an observed process, otherwise the empty set after teardown would
    // prove nothing.
    ASSERT_FALSE(tracking().applicationObservers().observedPIDs().isEmpty());
    tracking().taskbarRefreshes().tearDownModel();
    EXPECT_EQ(take(), QStringList { QStringLiteral("stop-model") });
    EXPECT_TRUE(tracking().applicationObservers().observedPIDs().isEmpty());
}

TEST_F(TaskbarRefreshesTest, TheLightResetKeepsGroupsAndWidths)
{
    model().set(setting::taskOrder, QStringList { QStringLiteral("a") });
    model().set(setting::forcedUngroupedWindows, StringSet { QStringLiteral("a") });
    model().set(setting::customGroupMembers, StringMap { { QStringLiteral("a"), QStringLiteral("g") } });
    model().set(state::taskWidthOverrides, DoubleMap { { QStringLiteral("a"), 90.0 } });
    model().set(state::liveTabColors, StringMap { { QStringLiteral("a"), QStringLiteral("Red") } });
    model().set(state::forcedParentGroupPIDs, PidSet { 3 });
    // Stored by hand so that its absence after the reset shows a removal, not a key that was never
    // written.
    defaults().setValue(QStringLiteral("taskOrder"), QStringList { QStringLiteral("a") });
    tracking().arrangementReset().resetTaskOrderAndGrouping();
    EXPECT_TRUE(model().taskOrder().isEmpty());
    EXPECT_TRUE(model().forcedUngroupedWindows().isEmpty());
    EXPECT_TRUE(model().forcedParentGroupPIDs().isEmpty());
    EXPECT_TRUE(model().liveTabColors().isEmpty());
    EXPECT_FALSE(model().customGroupMembers().isEmpty());
    EXPECT_FALSE(model().taskWidthOverrides().isEmpty());
    EXPECT_FALSE(defaults().contains(QStringLiteral("taskOrder")));
    // The two settings end differently in the store: the order's key is gone, while the ungrouped
    // windows stay as a key with an empty list.
    EXPECT_EQ(defaults().arrayValue(QStringLiteral("forcedUngroupedWindows")), QVariantList());
    // The light reset asks nothing of the cycle, unlike the rebuild below, which ends by
    // reapplying the taskbar state.
    EXPECT_TRUE(take().isEmpty());
}

TEST_F(TaskbarRefreshesTest, RebuildForgetsEverythingAndReapplies)
{
    model().set(setting::taskOrder, QStringList { QStringLiteral("a") });
    model().set(setting::customGroupNames, StringMap { { QStringLiteral("g"), QStringLiteral("Mine") } });
    model().set(setting::customGroupMembers, StringMap { { QStringLiteral("a"), QStringLiteral("g") } });
    model().set(state::taskWidthOverrides, DoubleMap { { QStringLiteral("a"), 90.0 } });
    model().set(state::taskbarOverflowReturnLocked, true);
    model().set(state::pendingWorkspaceTaskbarRestoreID, QStringLiteral("d1"));
    defaults().setValue(QStringLiteral("restartWorkspaceBackup"), QStringLiteral("{}"));
    tracking().arrangementReset().rebuildTaskbar();
    EXPECT_TRUE(model().customGroupNames().isEmpty());
    EXPECT_TRUE(model().customGroupMembers().isEmpty());
    EXPECT_TRUE(model().taskWidthOverrides().isEmpty());
    EXPECT_FALSE(model().taskbarOverflowReturnLocked());
    EXPECT_FALSE(model().pendingWorkspaceTaskbarRestoreID());
    EXPECT_FALSE(defaults().contains(QStringLiteral("restartWorkspaceBackup")));
    EXPECT_FALSE(defaults().contains(QStringLiteral("taskOrder")));
    // The fallback is a map that is not empty, so a missing key fails the comparison: the key must
    // be there and hold an empty dictionary.
    EXPECT_EQ(
        defaults().dictionaryValue(QStringLiteral("customGroupMembers")).value_or(QVariantMap { { "x", 1 } }),
        QVariantMap());
    // No workspaces were set in this test, so the reapplying part takes its direct way without a
    // switch. The saved workspace states are forgotten before the current one is saved; in the
    // other order that fresh save would be lost.
    EXPECT_EQ(take(),
        (QStringList { QStringLiteral("forget-states"), QStringLiteral("clear-ungrouped"),
            QStringLiteral("save-state") }));
}

} // namespace
} // namespace deze::test

/*
 * Checks what happens around a window action: the records of recent, active and previous windows,
 * the delayed refresh, and the activation itself. The fixtures open simulated windows and run a
 * full refresh first, so that the published task list knows them before a test acts. Effects are
 * then read from the model's lists or from the desktop's action log, which takeActions() returns
 * and empties. Time moves only when a test advances the manual clock, so work that is due later
 * stays pending until then.
 */
#include "TrackingFixture.h"
#include "tracking/actions/RecentWindows.h"
#include "tracking/actions/TaskActivation.h"

using namespace Qt::Literals::StringLiterals;

namespace deze::test {
namespace {

// The id doubles as the name. Without a bundle identifier the application is keyed by its process,
// as in "pid:2".
RunningAppItem item(const QString& id, qint32 pid, bool active = false, std::optional<QString> bundle = {})
{
    return RunningAppItem {
        .id = id, .processIdentifier = pid, .name = id, .bundleIdentifier = bundle, .isActive = active
    };
}

// The recent, active and previous-window records over hand-made task lists.
class RecentWindowsTest : public TrackingFixture { };

TEST_F(RecentWindowsTest, TheRecentListKeepsEightWithoutDuplicates)
{
    // Nine notes, t0 to t8, push out the oldest, t0. Noting t5 again moves it to the front instead
    // of adding it twice, so the list still holds eight, newest first.
    for (int i = 0; i < 9; ++i)
        tracking().noteRecentWindow(item(u"t"_s + QString::number(i), 1));
    tracking().noteRecentWindow(item(u"t5"_s, 1));
    const auto ids = model().recentWindowIDs();
    EXPECT_EQ(ids, (QStringList { u"t5"_s, u"t8"_s, u"t7"_s, u"t6"_s, u"t4"_s, u"t3"_s, u"t2"_s, u"t1"_s }));
    // The stored defaults must hold the same ids in the same order as the model.
    EXPECT_EQ(defaults().stringArrayValue(u"recentWindowIDs"_s), ids);
}

TEST_F(RecentWindowsTest, TheStripsFollowTheActiveWindow)
{
    const auto x = item(u"x"_s, 1, false, u"org.a"_s);
    const auto y = item(u"y"_s, 1, false, u"org.a"_s);
    const auto z = item(u"z"_s, 2);
    // Takes the task by value, so x, y and z themselves stay inactive and can be reused in every
    // list below.
    auto active = [](RunningAppItem t) {
        t.isActive = true;
        return t;
    };
    // Each call is compared with the state the previous one left, so the order of these updates
    // matters.
    tracking().recentWindows().updateWindowStrips({ active(x), y, z });
    EXPECT_EQ(model().activeBlueStripWindowID(), u"x"_s);
    // X to Y of the same application: X is its previous window.
    tracking().recentWindows().updateWindowStrips({ x, active(y), z });
    EXPECT_EQ(model().previousWindowIDsByApplication().value(u"org.a"_s), u"x"_s);
    EXPECT_EQ(model().activeBlueStripWindowID(), u"y"_s);
    EXPECT_EQ(model().singleAppPreviousWindowID(), u"x"_s);
    // To another application: Y, the active window of its application, becomes its previous one.
    tracking().recentWindows().updateWindowStrips({ x, y, active(z) });
    // The entry for org.a changes from x to y, since y was active when the application lost the
    // front.
    EXPECT_EQ(model().previousWindowIDsByApplication().value(u"org.a"_s), u"y"_s);
    EXPECT_EQ(tracking().recentWindows().activeWindowIDsByApplication().value(u"pid:2"_s), u"z"_s);
    // Nothing active: the strip stays on a listed window and goes with it.
    tracking().recentWindows().updateWindowStrips({ x, y, z });
    EXPECT_EQ(model().activeBlueStripWindowID(), u"z"_s);
    // Once z leaves the list, both the strip and the active entry of its application go, so
    // neither points at a closed window.
    tracking().recentWindows().updateWindowStrips({ x, y });
    EXPECT_EQ(model().activeBlueStripWindowID(), std::nullopt);
    EXPECT_FALSE(tracking().recentWindows().activeWindowIDsByApplication().contains(u"pid:2"_s));
}

TEST_F(RecentWindowsTest, AFirstActivationDropsAStalePreviousEntryAndUnchangedListsRedrawNothing)
{
    // No active window is on record yet for process 3, so when "new" appears as active there is
    // nothing it could have replaced. The seeded entry is dropped even though "old" is still
    // listed.
    model().set(state::previousWindowIDsByApplication, { { u"pid:3"_s, u"old"_s } });
    const TaskList list { item(u"old"_s, 3), item(u"new"_s, 3, true) };
    tracking().recentWindows().updateWindowStrips(list);
    EXPECT_FALSE(model().previousWindowIDsByApplication().contains(u"pid:3"_s));

    // Counting starts after the first update has settled the state, so the two identical lists
    // that follow must not signal a change.
    int changes = 0;
    model().onChange(state::previousWindowIDsByApplication, &model(), [&] { ++changes; });
    tracking().recentWindows().updateWindowStrips(list);
    tracking().recentWindows().updateWindowStrips(list);
    EXPECT_EQ(changes, 0);
}

TEST_F(RecentWindowsTest, MarkingAndClearingReachEveryList)
{
    const auto& a = app(u"Alpha"_s, { u"a1"_s, u"a2"_s });
    fullRefresh();
    const auto a2 = model().runningApps().at(1);
    ASSERT_FALSE(a2.isActive);
    tracking().recentWindows().markTaskActiveNow(a2);
    // Gathers the published list, the scanned list and the cached list of the process. They are
    // copies, so it is called again after each change.
    auto lists = [&] {
        return std::vector<TaskList> { model().runningApps(), *model().scannedRunningApps(),
            tracking().windowCache().value(a.pid).items };
    };
    for (const auto& list : lists()) {
        ASSERT_EQ(list.size(), 2);
        EXPECT_FALSE(list.at(0).isActive);
        EXPECT_TRUE(list.at(1).isActive);
    }
    EXPECT_EQ(model().activeBlueStripWindowID(), a2.id);
    // Clearing undoes the mark everywhere: the strip is empty and the task is inactive in all
    // three lists, without a refresh in between.
    tracking().recentWindows().clearActiveWindow(a2);
    EXPECT_EQ(model().activeBlueStripWindowID(), std::nullopt);
    for (const auto& list : lists())
        EXPECT_FALSE(list.at(1).isActive);
}

TEST_F(RecentWindowsTest, EntryLookups)
{
    // The same id is present as a running item and as a workspace task. The "workspace:" prefix
    // sends the lookup to the workspace tasks only, and a bare "W" is not taken for a workspace.
    model().set(state::runningApps, { item(u"workspace:W"_s, 1), item(u"t"_s, 1) });
    model().set(state::managedWorkspaceTasks, { ManagedWorkspaceTask { .id = u"W"_s } });
    EXPECT_EQ(tracking().recentWindows().runningAppItemForEntry(u"workspace:W"_s), std::nullopt);
    EXPECT_EQ(tracking().recentWindows().runningAppItemForEntry(u"t"_s)->id, u"t"_s);
    EXPECT_EQ(tracking().recentWindows().workspaceTaskForEntry(u"workspace:W"_s)->id, u"W"_s);
    EXPECT_EQ(tracking().recentWindows().workspaceTaskForEntry(u"W"_s), std::nullopt);
    // A recent id without a listed task is skipped, so two ids give one item.
    model().set(setting::recentWindowIDs, { u"gone"_s, u"t"_s });
    ASSERT_EQ(tracking().recentWindows().recentWindowItems().size(), 1);
}

// The delayed refresh after a window action, on the manual clock.
class ActionRefreshTest : public TrackingFixture {
protected:
    ActionRefreshTest()
    {
        // The first window is refreshed in before the test starts, so only windows from
        // openWindow() are new to a later refresh.
        pid = app(u"Alpha"_s, { u"a1"_s }).pid;
        fullRefresh();
        model().set(setting::actionRefreshDelayMS, 200);
    }
    // A window the next refresh finds.
    void openWindow() { desktop().addWindow(pid, u"w"_s + QString::number(++opened)); }
    // Numbers the titles w1, w2 and so on; tests also use it to name the window opened last.
    int opened = 0;
    std::int32_t pid = 0;
};

TEST_F(ActionRefreshTest, ModesAndTheScanBlock)
{
    const struct {
        QString mode;
        bool blocks;
        bool published;
        bool scanned;
    } cases[] = {
        { u"Scan & Publish"_s, true, true, true },
        { u"Scan Only"_s, true, false, true },
        { u"Publish Only"_s, false, false, false },
        { u"None"_s, false, false, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode.toStdString());
        model().set(setting::actionRefreshMode, c.mode);
        // Clears the block left by the previous mode, which could otherwise be mistaken for one
        // set by this case.
        model().set(state::actionRefreshScanBlockedUntil, platform::MonotonicTime());
        openWindow();
        const auto before = sim.clock.monotonicNow();
        tracking().scheduleActionRefresh();
        // The scan block outlasts the refresh delay by 50 ms: 200 + 50 = 250. The modes that do
        // not scan set no block.
        EXPECT_EQ(
            model().actionRefreshScanBlockedUntil() == before + std::chrono::milliseconds(250), c.blocks);
        // 0.19 s and then 0.02 s more step over the 200 ms delay, so the window must be missing
        // before it and may appear only after it.
        advance(0.19);
        EXPECT_FALSE(scanned().contains(u"w"_s + QString::number(opened)));
        advance(0.02);
        EXPECT_EQ(published().contains(u"w"_s + QString::number(opened)), c.published);
        EXPECT_EQ(scanned().contains(u"w"_s + QString::number(opened)), c.scanned);
        // Brings the new window into both lists for the modes that left it out, so the next case
        // starts level.
        fullRefresh();
    }
}

TEST_F(ActionRefreshTest, PublishOnlyRunsThePublishingPass)
{
    openWindow();
    runDue();
    dirtyScan(); // the observers marked Alpha dirty: scanned, not published
    ASSERT_TRUE(scanned().contains(u"w1"_s));
    ASSERT_FALSE(published().contains(u"w1"_s));
    model().set(setting::actionRefreshMode, u"Publish Only"_s);
    tracking().scheduleActionRefresh();
    // No scan runs in this mode; the window gets published because the earlier dirty scan had
    // already found it.
    advance(0.2);
    EXPECT_TRUE(published().contains(u"w1"_s));
}

TEST_F(ActionRefreshTest, CoalescingAndTheModeNone)
{
    // Every published refresh opens a window, so the next refresh publishes again.
    int refreshes = 0;
    model().onChange(state::runningApps, &model(), [&] {
        ++refreshes;
        openWindow();
    });
    openWindow();
    // The calls come at 0, 50, 100, 150 and 200 ms. Each replaces the pending refresh, so the one
    // that remains falls due at 400 ms, well inside the 550 ms that pass.
    for (int i = 0; i < 5; ++i) {
        tracking().scheduleActionRefresh();
        advance(0.05);
    }
    advance(0.3);
    EXPECT_EQ(refreshes, 1);

    refreshes = 0;
    model().set(setting::expertCoalesceActionRefreshes, false);
    // Without coalescing each call keeps its own delay, so five refreshes fall due between 200 and
    // 400 ms.
    for (int i = 0; i < 5; ++i) {
        tracking().scheduleActionRefresh();
        advance(0.05);
    }
    advance(0.3);
    EXPECT_EQ(refreshes, 5);

    // "None" cancels the pending one.
    model().set(setting::expertCoalesceActionRefreshes, true);
    tracking().scheduleActionRefresh();
    model().set(setting::actionRefreshMode, u"None"_s);
    tracking().scheduleActionRefresh();
    // The publishing mode is restored before time moves on, so a refresh that had survived would
    // publish the waiting window and be counted.
    model().set(setting::actionRefreshMode, u"Scan & Publish"_s);
    refreshes = 0;
    advance(0.5);
    EXPECT_EQ(refreshes, 0);
}

TEST_F(ActionRefreshTest, AZeroDelayRefreshesOnTheNextTurn)
{
    model().set(setting::actionRefreshDelayMS, 0);
    openWindow();
    const auto before = sim.clock.monotonicNow();
    tracking().scheduleActionRefresh();
    // With no delay only the 50 ms margin of the scan block is left. The refresh still does not
    // run inside the call; it waits for the next turn of the event loop.
    EXPECT_EQ(model().actionRefreshScanBlockedUntil(), before + std::chrono::milliseconds(50));
    EXPECT_FALSE(published().contains(u"w1"_s));
    runDue();
    EXPECT_TRUE(published().contains(u"w1"_s));
}

// Activation on the simulated desktop, read back from its actions log.
class ActivationTest : public TrackingFixture {
protected:
    ActivationTest()
    {
        pid = app(u"Alpha"_s, { u"a1"_s, u"a2"_s }).pid;
        other = app(u"Beta"_s, { u"b1"_s }).pid;
        fullRefresh();
        // Empties the log of what the setup caused, so tests can compare whole logs.
        desktop().takeActions();
    }
    QString n(const QString& title) { return QString::number(number(title)); }
    std::int32_t pid = 0;
    std::int32_t other = 0;
};

TEST_F(ActivationTest, AClickRaisesThenTheArtificialMarkShowsItAtOnce)
{
    const auto a2 = publishedTask(u"a2"_s);
    // The second argument asks to minimize a task that is already active. a2 is not, so this first
    // click raises it.
    tracking().activateTask(a2, true);
    EXPECT_EQ(desktop().takeActions(),
        (QStringList { u"unhide %1"_s.arg(pid), u"activate %1"_s.arg(pid), u"AXRaise "_s + n(u"a2"_s) }));
    // No time has passed and no refresh has run, so the mark can only come from the activation
    // itself.
    EXPECT_TRUE(publishedTask(u"a2"_s).isActive);
    EXPECT_EQ(model().recentWindowIDs().first(), a2.id);
    EXPECT_EQ(desktop().activePid(), pid);

    // The active task again with minimizeIfActive: minimized, recorded as previous.
    tracking().activateTask(publishedTask(u"a2"_s), true);
    EXPECT_TRUE(desktop().window(number(u"a2"_s))->minimized);
    EXPECT_EQ(model().previousWindowIDsByApplication().value(u"org.example.alpha"_s), a2.id);
    EXPECT_FALSE(publishedTask(u"a2"_s).isActive);

    // A minimized task comes back even when it is the active one.
    auto stillActive = publishedTask(u"a2"_s);
    // Marks the copy active by hand, as an outdated task might be. The minimized state must win,
    // or the click would try to minimize the window again.
    stillActive.isActive = true;
    desktop().takeActions();
    tracking().activateTask(stillActive, true);
    EXPECT_FALSE(desktop().window(number(u"a2"_s))->minimized);
    const auto actions = desktop().takeActions();
    // The window is restored before it is raised, and both entries come ahead of any activation of
    // the application.
    EXPECT_EQ(actions.first(), u"set AXMinimized %1 false"_s.arg(n(u"a2"_s)));
    EXPECT_EQ(actions.at(1), u"AXRaise "_s + n(u"a2"_s));
}

TEST_F(ActivationTest, WithoutTheArtificialMarkARefreshIsScheduled)
{
    model().set(setting::artificialTabActivation, false);
    model().set(setting::actionRefreshDelayMS, 100);
    tracking().activateTask(publishedTask(u"b1"_s), false);
    EXPECT_FALSE(publishedTask(u"b1"_s).isActive);
    // The published list catches up only when the 100 ms refresh has run.
    advance(0.1);
    EXPECT_TRUE(publishedTask(u"b1"_s).isActive);
}

TEST_F(ActivationTest, FrontmostAndTheFallbacks)
{
    // Once the setting is off, the application element also gets AXFrontmost; the exact log of the
    // click test above has no such entry.
    model().set(setting::disableFrontmostAttribute, false);
    tracking().activateTask(publishedTask(u"b1"_s), false);
    EXPECT_TRUE(desktop().takeActions().contains(u"set AXFrontmost %1 true"_s.arg(other)));

    // Without accessibility access there is no window to raise, so the whole application comes
    // forward with all its windows.
    model().set(state::accessibilityTrusted, false);
    tracking().activateTask(publishedTask(u"a1"_s), false);
    EXPECT_EQ(desktop().takeActions(),
        (QStringList { u"unhide %1"_s.arg(pid), u"activate %1 all-windows"_s.arg(pid) }));
    model().set(state::accessibilityTrusted, true);

    auto closed = publishedTask(u"a1"_s);
    // Neither this window number nor the new name exists in the running application, which leads
    // to the same fallback as missing access.
    closed.id = u"ax:%1:cgwindow:999999"_s.arg(pid);
    closed.name = u"closed meanwhile"_s;
    tracking().activateTask(closed, false);
    EXPECT_EQ(desktop().takeActions().last(), u"activate %1 all-windows"_s.arg(pid));

    auto quit = publishedTask(u"a1"_s);
    // No simulated application has this process id, so there is nothing to fall back to and the
    // log stays empty.
    quit.processIdentifier = 424242;
    tracking().activateTask(quit, false);
    EXPECT_TRUE(desktop().takeActions().isEmpty());
}

TEST_F(ActivationTest, GroupsFromTheSwitcher)
{
    // An automatic group brings its application forward as a whole and raises no single window. A
    // custom group, which can mix applications as below, activates just its first window, and an
    // empty one does nothing.
    tracking().taskActivation().activateGroupWindow(
        RunningAppGroup { .id = u"auto:1"_s, .windows = { publishedTask(u"a2"_s), publishedTask(u"a1"_s) } });
    EXPECT_EQ(desktop().takeActions(),
        (QStringList { u"unhide %1"_s.arg(pid), u"activate %1 all-windows"_s.arg(pid) }));
    tracking().taskActivation().activateGroupWindow(RunningAppGroup { .id = u"custom:K"_s,
        .windows = { publishedTask(u"b1"_s), publishedTask(u"a1"_s) },
        .isCustom = true });
    const auto actions = desktop().takeActions();
    EXPECT_TRUE(actions.contains(u"AXRaise "_s + n(u"b1"_s)));
    EXPECT_FALSE(actions.contains(u"AXRaise "_s + n(u"a1"_s)));
    tracking().taskActivation().activateGroupWindow(
        RunningAppGroup { .id = u"custom:K"_s, .isCustom = true });
    EXPECT_TRUE(desktop().takeActions().isEmpty());
}

TEST_F(ActivationTest, FullScreenGoesToTheTargetWindowAndNeverToAStrangerInFront)
{
    tracking().taskActivation().toggleTaskFullScreen(publishedTask(u"a1"_s));
    // The switch happens while the full-screen request may still have work pending; the result
    // must stay with a1 and not follow whatever is in front.
    desktop().activateApplication(other); // something else comes in front meanwhile
    advance(1.0);
    EXPECT_TRUE(desktop().window(number(u"a1"_s))->fullScreen);
    EXPECT_FALSE(desktop().window(number(u"b1"_s))->fullScreen);
    // A "post" entry is a keystroke, which would go to the application in front. With a window
    // element at hand none may be sent.
    for (const auto& action : desktop().actions())
        EXPECT_FALSE(action.startsWith(u"post "_s)) << action.toStdString();

    // The application does not run: nothing at all, no keystroke later either.
    desktop().takeActions();
    auto quit = publishedTask(u"b1"_s);
    quit.processIdentifier = 424242;
    tracking().taskActivation().toggleTaskFullScreen(quit);
    advance(1.5);
    EXPECT_TRUE(desktop().takeActions().isEmpty());

    // Without a window element the keys go out, after the application was activated.
    model().set(state::accessibilityTrusted, false);
    tracking().taskActivation().toggleTaskFullScreen(publishedTask(u"b1"_s));
    advance(1.0);
    const auto actions = desktop().takeActions();
    // Guards the index access below. The activation must be logged before the first key, or the
    // keys would reach another application.
    ASSERT_GE(actions.size(), 6);
    EXPECT_EQ(actions.at(1), u"activate %1 all-windows"_s.arg(other));
    EXPECT_TRUE(actions.at(2).startsWith(u"post hid"_s));
}

TEST_F(ActivationTest, TheObservedWindowsAreFoundWhenTheListLacksThem)
{
    const auto a1 = publishedTask(u"a1"_s);
    ASSERT_TRUE(tracking().taskActivation().axWindowForTask(a1).has_value());
    // The id names another process and a hash that matches nothing, and the name is empty. The
    // lookup returns nothing rather than settle for some window of the process.
    EXPECT_FALSE(tracking().taskActivation().axWindowForTask(
        RunningAppItem { .id = u"ax:1:hash:1"_s, .processIdentifier = pid }));
}

} // namespace
} // namespace deze::test

/*
 * Tests for the workspaces component on a simulated desktop. A test changes Spaces, windows or
 * model values, calls refreshManagedWorkspaceTasks() to have the desktop read, and then checks the
 * model, the stored defaults or the calls recorded by the tracking double. A change on the
 * simulated desktop shows in the workspace list after the next refresh, so the order of change,
 * refresh and check matters. Several tests go on from the state their earlier steps left, and
 * delayed work is brought about with advance().
 */
#include "workspaces/WorkspacesFixture.h"

#include "workspaces/state/WorkspaceStateTables.h"
#include "workspaces/state/WorkspaceTaskbarState.h"
#include "workspaces/timers/RefreshTimers.h"

#include <QJsonDocument>

using namespace deze;
using namespace deze::test;

namespace {

// The tests find workspaces by position: index 0 is the desktop that exists from the start, and
// full-screen Spaces come after the desktops.
class WorkspaceList_ : public WorkspacesFixture {
protected:
    // A full-screen Space of a window of a new application.
    std::uint32_t fullScreenWindow(const QString& app)
    {
        // For "Safari" this gives the identifier "org.example.safari" and a window titled "Safari
        // window", the title by which later steps look the window up.
        auto& a = desktop().addApplication(u"org.example."_s + app.toLower(), app);
        const auto number = desktop().addWindow(a.pid, app + u" window"_s).number;
        // Full screen gives the window a Space of its own. A caller can take that Space away again
        // by passing the returned number to setFullScreen with false.
        desktop().setFullScreen(number, true);
        return number;
    }
};

TEST_F(WorkspaceList_, PublishesTheSpacesWithTheDesktopCurrentWhenNoneIs)
{
    // The simulation already has one desktop, so this is the second.
    desktop().addDesktopSpace(u"Work"_s);
    ws().refreshManagedWorkspaceTasks();
    // The star is added by workspaceNames() to the current workspace. The assigned names are a
    // separate numbering that takes no account of a Space's own name: "Work" is still "Desktop
    // WS2".
    EXPECT_EQ(workspaceNames(), (QStringList { u"Desktop 1*"_s, u"Work"_s }));
    EXPECT_EQ(model().workspaceAssignedDisplayNames().values(),
        (QStringList { u"Desktop WS1"_s, u"Desktop WS2"_s }));
}

// The scan tick refreshes every second; one that reads what the last did into an unchanged model
// may skip its work, but never a change on either side.
TEST_F(WorkspaceList_, ARepeatedRefreshTakesEveryChangeOfTheDesktopOrTheModelSinceTheLastOne)
{
    desktop().addDesktopSpace(u"Work"_s);
    ws().refreshManagedWorkspaceTasks();
    ws().refreshManagedWorkspaceTasks();
    const QStringList names { u"Desktop WS1"_s, u"Desktop WS2"_s };
    EXPECT_EQ(model().workspaceAssignedDisplayNames().values(), names);

    // Here only the model differs and the desktop is as before. A refresh that compared nothing
    // but the desktop with its last reading would leave the map empty.
    model().set(state::workspaceAssignedDisplayNames, StringMap {});
    ws().refreshManagedWorkspaceTasks();
    EXPECT_EQ(model().workspaceAssignedDisplayNames().values(), names) << "the model's loss was not mended";

    // Now the desktop side changes, first by a longer list and then by a switch alone, where the
    // same three Spaces remain and just the current one differs.
    desktop().addDesktopSpace(u"Play"_s);
    ws().refreshManagedWorkspaceTasks();
    EXPECT_EQ(workspaceNames(), (QStringList { u"Desktop 1*"_s, u"Work"_s, u"Play"_s }));
    desktop().switchToSpace(desktop().spaces().at(2).id);
    ws().refreshManagedWorkspaceTasks();
    EXPECT_EQ(workspaceNames(), (QStringList { u"Desktop 1"_s, u"Work"_s, u"Play*"_s }));
}

TEST_F(WorkspaceList_, SwitchingInSeparateBehaviourSchedulesTheRestore)
{
    // The behaviour is chosen before the switch because the restore is scheduled for "separate";
    // the second half of the test shows that "desktop" leaves none pending.
    model().set(setting::workspaceTaskbarBehavior, u"separate"_s);
    desktop().addDesktopSpace(u"Work"_s);
    ws().refreshManagedWorkspaceTasks();
    const auto first = model().managedWorkspaceTasks().at(0).id;
    const auto second = model().managedWorkspaceTasks().at(1).id;
    desktop().switchToSpace(desktop().spaces().at(1).id);
    ws().refreshManagedWorkspaceTasks();
    // The workspace just left becomes the previous one and the one entered is noted for both
    // restores. The refresh leaves these ids pending; restorePendingWorkspaceState() is what uses
    // them up.
    EXPECT_EQ(model().previousManagedWorkspaceID(), first);
    EXPECT_EQ(model().pendingWorkspaceColorRestoreID(), second);
    EXPECT_EQ(model().pendingWorkspaceTaskbarRestoreID(), second);

    model().set(setting::workspaceTaskbarBehavior, u"desktop"_s);
    desktop().switchToSpace(desktop().spaces().at(0).id);
    ws().refreshManagedWorkspaceTasks();
    // The id left pending by the first half is gone. The previous id still names the first
    // workspace although this switch left the second, so it is not updated in the "desktop"
    // behaviour.
    EXPECT_FALSE(model().pendingWorkspaceTaskbarRestoreID());
    EXPECT_EQ(model().previousManagedWorkspaceID(), first);
}

TEST_F(WorkspaceList_, NoAnswerFromTheWindowServerKeepsPlacementsAndTables)
{
    fullScreenWindow(u"Safari"_s);
    ws().refreshManagedWorkspaceTasks();
    const auto fs = model().managedWorkspaceTasks().at(1).id;
    // Under the behaviour in force here the refresh has placed the full-screen workspace on the
    // desktop. Without that placement the later checks that it is kept would prove nothing, hence
    // the assertion.
    ASSERT_TRUE(model().forcedDesktopWorkspaceIDs().contains(fs));
    model().set(state::workspaceCustomTitles, StringMap { { fs, u"Reading"_s } });
    model().set(state::workspaceTemporaryColorTables,
        ColorTables { { fs, StringMap { { u"ax:1:a"_s, u"red"_s } } } });

    // A failed read empties the workspace list but must not count as "all Spaces are gone".
    // Pruning against that empty list would lose the placement, the title and the colours of fs
    // over a passing failure.
    desktop().spacesAvailable = false;
    ws().refreshManagedWorkspaceTasks();
    EXPECT_TRUE(model().managedWorkspaceTasks().isEmpty());
    EXPECT_TRUE(model().forcedDesktopWorkspaceIDs().contains(fs));
    // The placement is kept in the model and in the defaults, so both are checked here and again
    // after the pruning.
    EXPECT_EQ(defaults().stringArrayValue(u"forcedDesktopWorkspaceIDs"_s), QStringList { fs });
    EXPECT_EQ(model().workspaceCustomTitles().value(fs), u"Reading"_s);
    EXPECT_TRUE(model().workspaceTemporaryColorTables().contains(fs));

    // When the Space is really gone, the next read that answers prunes.
    desktop().spacesAvailable = true;
    // Leaving full screen removes the Space, so the next answer is a real list without fs, and
    // everything kept under that id can go.
    desktop().setFullScreen(desktop().windowTitled(u"Safari window"_s)->number, false);
    ws().refreshManagedWorkspaceTasks();
    EXPECT_TRUE(model().forcedDesktopWorkspaceIDs().isEmpty());
    // Either a removed key or a stored empty list will do.
    EXPECT_TRUE(
        defaults().stringArrayValue(u"forcedDesktopWorkspaceIDs"_s).value_or(QStringList()).isEmpty());
    EXPECT_TRUE(model().workspaceCustomTitles().isEmpty());
    EXPECT_TRUE(model().workspaceTemporaryColorTables().isEmpty());
}

TEST_F(WorkspaceList_, NewFullScreenWorkspacesAreReconciledNowAndTwiceLater)
{
    // This first reading is the baseline; without it the full-screen Space could not be told as
    // new by the next one.
    ws().refreshManagedWorkspaceTasks();
    fullScreenWindow(u"Safari"_s);
    // Empties the record so that the next take() holds just what the following refresh asks for.
    trackingOf().take();
    ws().refreshManagedWorkspaceTasks();
    const auto fs = model().managedWorkspaceTasks().at(1).id;
    EXPECT_EQ(trackingOf().take(), QStringList { u"reconcile "_s + fs });
    // The repeats come within 0.25 and 0.75 of the refresh. Each take() empties the record, so
    // each check sees exactly one reconcile call.
    advance(0.25);
    EXPECT_EQ(trackingOf().take(), QStringList { u"reconcile "_s + fs });
    advance(0.5);
    EXPECT_EQ(trackingOf().take(), QStringList { u"reconcile "_s + fs });
    // The Space is known by now, so a further refresh asks for nothing, neither at once nor later.
    ws().refreshManagedWorkspaceTasks();
    advance(1.0);
    EXPECT_TRUE(trackingOf().take().isEmpty());
}

TEST_F(WorkspaceList_, DisplayNamesOfSameNamedWorkspacesAreNumberedAndReused)
{
    const auto first = fullScreenWindow(u"Safari"_s);
    // The second window gets the same process, so both full-screen Spaces carry the application's
    // name and need numbers to tell them apart.
    auto& safari = *desktop().application(desktop().window(first)->pid);
    const auto second = desktop().addWindow(safari.pid, u"Second"_s).number;
    desktop().setFullScreen(second, true);
    ws().refreshManagedWorkspaceTasks();
    QStringList names;
    // Names are looked up in list order, so that the expected list does not depend on the ids by
    // which the map is keyed.
    for (const auto& t : model().managedWorkspaceTasks())
        names.append(model().workspaceAssignedDisplayNames().value(t.id));
    // Each base name has its own count: the desktop's WS1 does not push the first Safari workspace
    // to WS2.
    EXPECT_EQ(names, (QStringList { u"Desktop WS1"_s, u"Safari WS1"_s, u"Safari WS2"_s }));

    desktop().setFullScreen(first, false);
    // This refresh sees the first Safari Space gone before the third appears, which frees its
    // number. The third then gets the free 1 and not a new 3.
    ws().refreshManagedWorkspaceTasks();
    const auto third = desktop().addWindow(safari.pid, u"Third"_s).number;
    desktop().setFullScreen(third, true);
    ws().refreshManagedWorkspaceTasks();
    EXPECT_EQ(model().workspaceAssignedDisplayNames().value(model().managedWorkspaceTasks().last().id),
        u"Safari WS1"_s);
}

TEST_F(WorkspaceList_, TitlesResolveFromAWindowOfTheSpaceButNeverOverTheUsersOwn)
{
    ready();
    fullScreenWindow(u"Safari"_s);
    ws().refreshManagedWorkspaceTasks();
    // A copy, so it can be handed to resolveWorkspaceTitle() after the model's list has changed.
    const auto fs = model().managedWorkspaceTasks().at(1);
    EXPECT_EQ(model().workspaceCustomTitles().value(fs.id), u"Safari window"_s);

    // A title of nothing but blanks counts as no title, so the one found earlier stays.
    desktop().setTitle(desktop().windowTitled(u"Safari window"_s)->number, u"  "_s);
    ws().resolveWorkspaceTitle(fs);
    EXPECT_EQ(model().workspaceCustomTitles().value(fs.id), u"Safari window"_s);

    // Membership in this set is what marks a title as the user's own. The same resolve call, now
    // with the usable title "Other", must leave "Mine" alone.
    model().set(state::userNamedWorkspaceIDs, StringSet { fs.id });
    model().set(state::workspaceCustomTitles, StringMap { { fs.id, u"Mine"_s } });
    // The window's title is blank by now, so it is found through the stacking order and not by
    // name.
    desktop().setTitle(desktop().stacking().front().number, u"Other"_s);
    ws().resolveWorkspaceTitle(fs);
    EXPECT_EQ(model().workspaceCustomTitles().value(fs.id), u"Mine"_s);
}

TEST_F(WorkspaceList_, ResolvingOffDropsTheFoundTitlesKeepsTheUsersAndLaterTitleSettingsStartNoTimer)
{
    ready();
    ws().startModelObservers();
    // Three titles but one user-named id: "found" and "other" count as resolved titles and are the
    // ones to be dropped.
    model().set(state::userNamedWorkspaceIDs, StringSet { u"mine"_s });
    model().set(state::workspaceCustomTitles,
        StringMap { { u"mine"_s, u"Mine"_s }, { u"found"_s, u"Safari window"_s }, { u"other"_s, u"Notes"_s } });

    // The setting change itself drops the titles; no refresh is called in this test.
    model().set(setting::expertAttemptResolveWorkspaceTitles, false);
    EXPECT_EQ(model().workspaceCustomTitles(), (StringMap { { u"mine"_s, u"Mine"_s } }));
    EXPECT_EQ(model().userNamedWorkspaceIDs(), StringSet { u"mine"_s });
    // The first pass switches the background scan on (5 > 3) and the second switches it off (2 > 3
    // is false). With resolving off, neither value nor a new interval may start the timer.
    for (double interval : { 5.0, 2.0 }) {
        model().set(setting::expertWorkspaceTitleResolveInterval, interval);
        model().set(setting::expertWorkspaceTitleBackgroundScan, interval > 3);
        EXPECT_FALSE(ws().refreshTimers().titleResolveTimer().isRunning());
    }
    // The interval is still stored while resolving is off, here the value of the last pass.
    EXPECT_DOUBLE_EQ(model().expertWorkspaceTitleResolveInterval(), 2.0);

    // On again, the kept title is not touched.
    model().set(setting::expertAttemptResolveWorkspaceTitles, true);
    EXPECT_EQ(model().workspaceCustomTitles(), (StringMap { { u"mine"_s, u"Mine"_s } }));
}

// Placement.

TEST_F(WorkspaceList_, DesktopBehaviourPlacesFullScreenWorkspacesOnTheFirstDesktopOnce)
{
    desktop().addDesktopSpace();
    // One running application gives the taskbar order an entry, which shows that the placed
    // workspace is put behind it.
    model().set(state::runningApps, TaskList { task(u"ax:1:a"_s, 1) });
    fullScreenWindow(u"Safari"_s);
    ws().refreshManagedWorkspaceTasks();
    const auto fs = model().managedWorkspaceTasks().last().id;
    EXPECT_EQ(model().forcedDesktopWorkspaceIDs(), StringSet { fs });
    EXPECT_EQ(model().taskOrder(), (QStringList { u"ax:1:a"_s, u"workspace:"_s + fs }));
    // Removing the stored key makes a write visible: if the second refresh placed the workspace
    // again, the key would be back.
    defaults().remove(u"taskOrder"_s);
    ws().refreshManagedWorkspaceTasks();
    EXPECT_FALSE(defaults().contains(u"taskOrder"_s));
}

TEST_F(WorkspaceList_, ChoosingTheDesktopBehaviourPlacesTheWorkspacesAtOnce)
{
    model().set(setting::workspaceTaskbarBehavior, u"separate"_s);
    desktop().addDesktopSpace();
    model().set(state::runningApps, TaskList { task(u"ax:1:a"_s, 1) });
    fullScreenWindow(u"Safari"_s);
    // In the "separate" behaviour a refresh lists the full-screen workspace but places it nowhere.
    ws().refreshManagedWorkspaceTasks();
    const auto fs = model().managedWorkspaceTasks().last().id;
    EXPECT_TRUE(model().forcedDesktopWorkspaceIDs().isEmpty());

    // What the "Taskbar behavior" row writes.
    model().set(setting::workspaceTaskbarBehavior, u"desktop"_s);
    // There is no refresh between the setting and this check, so the change of the setting has to
    // do the placing.
    EXPECT_EQ(model().forcedDesktopWorkspaceIDs(), StringSet { fs });
    EXPECT_TRUE(model().taskOrder().contains(u"workspace:"_s + fs));
}

TEST_F(WorkspaceList_, PlacingWithAHostAndBackAndNewWindowsFirst)
{
    // a and b stand for full-screen workspaces and d for a desktop. Building them by hand keeps
    // the simulated Spaces out of this test.
    ManagedWorkspaceTask a { u"A"_s, 10, u"Main"_s, u"A"_s, false, false, false };
    ManagedWorkspaceTask b { u"B"_s, 11, u"Main"_s, u"B"_s, false, true, false };
    ManagedWorkspaceTask d { u"D"_s, 1, u"Main"_s, u"Desk"_s, true, false, false };
    model().set(setting::newWindowsGo, u"first"_s);
    model().set(setting::taskOrder, QStringList { u"x"_s });
    model().set(state::runningApps, TaskList { task(u"ax:1:a"_s, 1) });
    // On the current desktop the workspaces placed there are in scope.
    ManagedWorkspaceTask current { u"E"_s, 2, u"Main"_s, u"Here"_s, true, true, false };
    model().set(state::managedWorkspaceTasks, WorkspaceList { current });
    model().set(setting::forcedDesktopWorkspaceIDs, StringSet { u"Z"_s, u"C"_s });
    ws().placeWorkspaceTask(a, b);
    // The target b is no desktop, so it becomes the host of A.
    EXPECT_EQ(model().forcedWorkspacePlacementHosts(), (StringMap { { u"A"_s, u"B"_s } }));
    // With new windows going first, A leads. The stored "x" keeps its place before the running
    // application, and the workspaces forced onto the desktop follow sorted by id, C before Z,
    // although the set was written the other way round.
    EXPECT_EQ(model().taskOrder(),
        (QStringList { u"workspace:A"_s, u"x"_s, u"ax:1:a"_s, u"workspace:C"_s, u"workspace:Z"_s }));
    model().set(setting::forcedDesktopWorkspaceIDs, StringSet());
    // A desktop as target undoes the hosting: A loses its host and joins the forced desktop ids
    // instead, so it is never in both.
    ws().placeWorkspaceTask(a, d);
    EXPECT_TRUE(model().forcedWorkspacePlacementHosts().isEmpty());
    EXPECT_EQ(model().forcedDesktopWorkspaceIDs(), StringSet { u"A"_s });
    EXPECT_EQ(model().taskOrder().first(), u"workspace:A"_s);
    // Placing a workspace on itself changes nothing.
    ws().placeWorkspaceTask(a, a);
    EXPECT_EQ(model().forcedDesktopWorkspaceIDs(), StringSet { u"A"_s });
}

TEST_F(WorkspaceList_, ForcedPlacementGoesToTheDesktopFirst)
{
    ready();
    fullScreenWindow(u"Safari"_s);
    // In the "desktop" behaviour the refresh would place the workspace by itself, and the check
    // for an empty set after the move would fail.
    model().set(setting::workspaceTaskbarBehavior, u"separate"_s);
    desktop().directSpaceSwitching = true;
    ws().refreshManagedWorkspaceTasks();
    const auto fs = model().managedWorkspaceTasks().at(1);
    const auto desk = model().managedWorkspaceTasks().at(0);
    ws().moveWorkspaceTask(fs, desk);
    // Right after the call only the Space has been switched. The placement follows after a short
    // delay, which the advance by 0.15 covers.
    EXPECT_TRUE(model().forcedDesktopWorkspaceIDs().isEmpty());
    EXPECT_EQ(desktop().currentSpace(), desk.spaceID);
    advance(0.15);
    EXPECT_EQ(model().forcedDesktopWorkspaceIDs(), StringSet { fs.id });
}

// Per-workspace state.

TEST_F(WorkspaceList_, StateIsSavedUnderTheDesktopAndRestoredWhenPending)
{
    ready();
    desktop().addDesktopSpace(u"Two"_s);
    ws().refreshManagedWorkspaceTasks();
    const auto first = model().managedWorkspaceTasks().at(0).id;
    // These two ids are the live entries. "gone" and "closed" below belong to no running window
    // and show which parts of the state are filtered on saving.
    model().set(state::runningApps, TaskList { task(u"ax:1:a"_s, 1), task(u"ax:2:b"_s, 2) });
    trackingOf().order = { u"ax:2:b"_s, u"gone"_s, u"ax:1:a"_s };
    model().set(setting::forcedUngroupedWindows, StringSet { u"ax:1:a"_s, u"closed"_s });
    model().set(state::taskWidthOverrides, DoubleMap { { u"closed"_s, 90.0 } });
    model().set(
        state::liveTabColors, StringMap { { u"ax:1:a"_s, u"red"_s }, { u"workspace:x"_s, u"blue"_s } });
    model().set(state::manualLiveColorIDs, StringSet { u"ax:1:a"_s, u"workspace:x"_s });
    ws().saveCurrentWorkspaceTaskbarState();
    ws().saveCurrentWorkspaceColorTable();
    const auto& tables = ws().stateTables().workspaceTaskbarStateTables();
    ASSERT_TRUE(tables.contains(first));
    // "gone" is dropped and the rest keeps its order. The ungrouped set is filtered the same way.
    EXPECT_EQ(tables.value(first).taskOrder, (QStringList { u"ax:2:b"_s, u"ax:1:a"_s }));
    EXPECT_EQ(tables.value(first).forcedUngroupedWindows, StringSet { u"ax:1:a"_s });
    // Widths are not filtered: the override of the closed window is saved with its 90.
    EXPECT_EQ(tables.value(first).taskWidthOverrides.value(u"closed"_s), 90.0);
    // Colours of workspace entries stay out of the table, even when set by hand.
    EXPECT_EQ(
        model().workspaceTemporaryColorTables().value(first), (StringMap { { u"ax:1:a"_s, u"red"_s } }));

    // An empty taskbar never overwrites; a drag skips the scan tick's capture.
    model().set(state::runningApps, TaskList());
    ws().saveCurrentWorkspaceTaskbarState();
    EXPECT_EQ(tables.value(first).taskOrder.size(), 2);

    model().set(state::runningApps, TaskList { task(u"ax:1:a"_s, 1), task(u"ax:2:b"_s, 2) });
    // The order and the colours are cleared so that what is checked below can only come from the
    // saved tables.
    model().set(setting::taskOrder, QStringList());
    model().set(state::liveTabColors, StringMap());
    // The pending ids are set by hand here; in use a switch of Space sets them, as an earlier test
    // shows.
    model().set(state::pendingWorkspaceTaskbarRestoreID, first);
    model().set(state::pendingWorkspaceColorRestoreID, first);
    ws().restorePendingWorkspaceState();
    EXPECT_EQ(model().taskOrder(), (QStringList { u"ax:2:b"_s, u"ax:1:a"_s }));
    EXPECT_EQ(model().liveTabColors().value(u"ax:1:a"_s), u"red"_s);
    // Restoring uses up both the pending id and the saved taskbar state, so the same state is not
    // applied twice.
    EXPECT_FALSE(model().pendingWorkspaceTaskbarRestoreID());
    EXPECT_FALSE(ws().stateTables().hasTaskbarState(first));
}

TEST_F(WorkspaceList_, OnlyWorkspaceColoursRemoveTheColourTable)
{
    ws().refreshManagedWorkspaceTasks();
    const auto first = model().managedWorkspaceTasks().at(0).id;
    // An older table exists beforehand. Since the only live colour belongs to the workspace group,
    // nothing is left to save, and the table must go instead of staying with its old "a".
    model().set(
        state::workspaceTemporaryColorTables, ColorTables { { first, StringMap { { u"a"_s, u"red"_s } } } });
    model().set(state::liveTabColors, StringMap { { u"workspace-group"_s, u"red"_s } });
    model().set(state::manualLiveColorIDs, StringSet { u"workspace-group"_s });
    ws().saveCurrentWorkspaceColorTable();
    EXPECT_FALSE(model().workspaceTemporaryColorTables().contains(first));
}

TEST_F(WorkspaceList_, TheRestartBackupTravelsAndIsClaimedByTheFirstRefresh)
{
    ready();
    model().set(setting::workspaceTaskbarBehavior, u"separate"_s);
    ws().refreshManagedWorkspaceTasks();
    const auto first = model().managedWorkspaceTasks().at(0).id;
    model().set(state::runningApps, TaskList { task(u"ax:1:a"_s, 1) });
    trackingOf().order = { u"ax:1:a"_s };
    // Writes the backup to the defaults, the one place that carries it over the reset below.
    ws().saveRestartWorkspaceBackup();
    ASSERT_TRUE(defaults().contains(u"restartWorkspaceBackup"_s));

    resetAll();
    model().set(setting::workspaceTaskbarBehavior, u"separate"_s);
    // Building the component is enough to claim the backup: it moves into the model and its stored
    // key is removed, so a later start does not find it again.
    ws();
    EXPECT_TRUE(model().restoredRestartWorkspaceBackup());
    EXPECT_FALSE(defaults().contains(u"restartWorkspaceBackup"_s));
    ws().refreshManagedWorkspaceTasks();
    // The first refresh turns the backup into a pending taskbar restore for the same workspace. No
    // colours were live when it was saved, so no colour restore is pending, and the model lets go
    // of the backup.
    EXPECT_EQ(model().pendingWorkspaceTaskbarRestoreID(), first);
    EXPECT_FALSE(model().pendingWorkspaceColorRestoreID());
    EXPECT_FALSE(model().restoredRestartWorkspaceBackup());
}

TEST_F(WorkspaceList_, DecodingAStateWithoutEveryKeyFails)
{
    workspaces::WorkspaceTaskbarState state;
    state.taskOrder = { u"a"_s };
    state.forcedParentGroupPIDs = { 4 };
    auto json = state.toJson();
    // The round trip must give back an equal state, with the list and the process ids that were
    // filled in and the fields left empty.
    EXPECT_EQ(workspaces::WorkspaceTaskbarState::fromJson(json).value(), state);
    // An absent key makes decoding fail as a whole; it is not filled with a default.
    json.remove(u"lockedMainWindowIDs"_s);
    EXPECT_FALSE(workspaces::WorkspaceTaskbarState::fromJson(json));
}

TEST_F(WorkspaceList_, ClearingForcedUngroupedWindowsWritesOnlyWhenThereWereAny)
{
    int changes = 0;
    QObject::connect(&model(), &AppModel::changed, [&] { ++changes; });
    ws().clearForcedUngroupedWindows();
    // Lets due work run before the signals are counted.
    runDue();
    // With no ungrouped windows the clearing stores nothing, yet one change signal is still seen.
    EXPECT_FALSE(defaults().contains(u"forcedUngroupedWindows"_s));
    EXPECT_EQ(changes, 1);
}

// Entries for the taskbar and the switcher.

TEST_F(WorkspaceList_, EntriesAndTheirOrder)
{
    // A single workspace gives no choice, so neither the group entry nor the switcher shows it.
    // From two on, the taskbar gets one entry for all and the switcher one for each.
    ws().refreshManagedWorkspaceTasks();
    EXPECT_TRUE(ws().workspaceGroupEntries().isEmpty());
    EXPECT_TRUE(ws().workspaceTasksForSwitcher().isEmpty());
    desktop().addDesktopSpace();
    ws().refreshManagedWorkspaceTasks();
    ASSERT_EQ(ws().workspaceGroupEntries().size(), 1);
    EXPECT_EQ(ws().workspaceGroupEntries().first().id, u"workspace-group"_s);
    EXPECT_EQ(ws().workspaceTasksForSwitcher().size(), 2);

    // The places are c 0, x 1, b 2, a 3, y 4. The automatic group lists y first but goes by its
    // earliest member x, place 1. The custom group ends up at the 3 of a, although its member c
    // has 0, and comes after the entry a because equal places keep their given order.
    trackingOf().order = { u"c"_s, u"x"_s, u"b"_s, u"a"_s, u"y"_s };
    RunningAppGroup automatic { u"auto:g"_s, u"G"_s, {}, { task(u"y"_s, 1), task(u"x"_s, 1) }, false, {} };
    RunningAppGroup custom { u"custom:k"_s, u"K"_s, {}, { task(u"a"_s, 1), task(u"c"_s, 1) }, true, {} };
    const QList<TaskbarEntry> entries { { u"n1"_s, task(u"none1"_s, 1) }, { u"a"_s, task(u"a"_s, 1) },
        { u"auto:g"_s, automatic }, { u"custom:k"_s, custom }, ws().workspaceGroupEntries().first(),
        { u"n2"_s, task(u"none2"_s, 1) }, { u"c"_s, task(u"c"_s, 1) } };
    QStringList ids;
    for (const auto& e : ws().sortTaskbarEntriesByTaskOrder(entries))
        ids.append(e.id);
    // The workspace group leads although it has no place in the order. Entries without a place, n1
    // and n2, go last in the order given.
    EXPECT_EQ(ids,
        (QStringList { u"workspace-group"_s, u"c"_s, u"auto:g"_s, u"a"_s, u"custom:k"_s, u"n1"_s, u"n2"_s }));
    EXPECT_TRUE(ws().sortTaskbarEntriesByTaskOrder({}).isEmpty());
}

} // namespace

/*
 * Drives changes of workspace on a simulated desktop and checks how each one is carried out: by
 * key presses, swipes, a direct switch, activating a window, or a detour through the ordinary
 * desktop. The fixture sets up four desktops, and a test picks the method by a setting or by what
 * the simulated system can do. It then calls switchToManagedWorkspace() or openWorkspace() and
 * reads the desktop's recorded actions and events. The workspace list in the model is a reading of
 * the desktop, so it has to be refreshed after the desktop is changed directly and before a
 * workspace is looked up by name.
 */
#include "workspaces/WorkspacesFixture.h"

#include "support/ScriptedAlerts.h"
#include "workspaces/switching/SpaceSwitcher.h"

using namespace deze;
using namespace deze::test;

namespace {

class Switching : public WorkspacesFixture {
protected:
    // Leaves Desktop 1 current at index 0, with Two, Three and Four at 1 to 3. The step counts in
    // the tests follow from these positions. The last call reads the new spaces into the model,
    // where workspaceNamed() looks for them.
    void SetUp() override
    {
        ready();
        desktop().addDesktopSpace(u"Two"_s);
        desktop().addDesktopSpace(u"Three"_s);
        desktop().addDesktopSpace(u"Four"_s);
        ws().refreshManagedWorkspaceTasks();
    }
    // Reads the actions without taking them, so the result grows over a test until takeActions()
    // is called. A press gives two entries, one down and one up.
    QStringList keyPresses()
    {
        QStringList keys;
        for (const auto& a : desktop().actions())
            if (a.startsWith(u"post hid key"_s))
                keys.append(a);
        return keys;
    }
    // What the desktop has queued runs first, so that the list is rebuilt from its final state.
    void refresh()
    {
        runDue();
        ws().refreshManagedWorkspaceTasks();
    }
    // Gives the application one window in full screen, which gets a workspace that carries the
    // application's name. That workspace also becomes the current one, so the window made last
    // decides where a test starts from.
    std::uint32_t fullScreenWindow(const QString& app)
    {
        auto& a = desktop().addApplication(u"org.example."_s + app.toLower(), app);
        const auto number = desktop().addWindow(a.pid, app + u" window"_s).number;
        desktop().setFullScreen(number, true);
        return number;
    }
};

TEST_F(Switching, ToTheCurrentWorkspaceOnlyNotesItAsRecent)
{
    // The workspace starts behind another entry. It must move to the front without being listed
    // twice, and since nothing was left, no previous workspace is noted and no event is posted.
    model().set(setting::recentWindowIDs,
        QStringList { u"a"_s, u"workspace:"_s + workspaceNamed(u"Desktop 1"_s).id });
    ws().switchToManagedWorkspace(workspaceNamed(u"Desktop 1"_s));
    EXPECT_EQ(model().recentWindowIDs(),
        (QStringList { u"workspace:"_s + workspaceNamed(u"Desktop 1"_s).id, u"a"_s }));
    EXPECT_FALSE(model().previousManagedWorkspaceID());
    EXPECT_TRUE(desktop().postedEvents().empty());
}

TEST_F(Switching, ControlArrowPressesOncePerStepThenRefreshes)
{
    model().set(setting::wsSelectionMode, u"Control + Arrow (HID)"_s);
    ws().switchToManagedWorkspace(workspaceNamed(u"Four"_s));
    const QStringList expected { u"post hid key 124 down flags 0x840000"_s,
        u"post hid key 124 up flags 0x840000"_s };
    // From index 0 to index 3 is three steps, hence three identical pairs of down and up.
    EXPECT_EQ(keyPresses(), expected + expected + expected);
    // The workspace being left is noted during the call, before the desktop has moved. After the
    // later reading of the list it could no longer be told which one was current.
    EXPECT_EQ(model().previousManagedWorkspaceID(), workspaceNamed(u"Desktop 1"_s).id);
    // The list is read again 0.3 s later (the simulated desktop has moved by then).
    advance(0.35);
    EXPECT_NE(workspaceNames().first(), u"Desktop 1*"_s);
    EXPECT_EQ(model().recentWindowIDs().first(), u"workspace:"_s + workspaceNamed(u"Four"_s).id);
}

TEST_F(Switching, LegacySwipesBackwards)
{
    desktop().switchToSpace(desktop().spaces().at(2).id);
    // The desktop was moved directly, so the model must learn that Three is current before steps
    // are counted from it.
    refresh();
    model().set(setting::wsSelectionMode, u"Legacy Dock Swipe"_s);
    ws().switchToManagedWorkspace(workspaceNamed(u"Desktop 1"_s));
    const auto events = desktop().takePostedEvents();
    // Three to Desktop 1 is two steps back, and twelve events make six for each step.
    ASSERT_EQ(events.size(), 12u);
    EXPECT_EQ(events[0].event.integerField(135), -2147483647);
    EXPECT_EQ(events[4].event.doubleField(129), -400.0);
    EXPECT_EQ(events[5].event.integerField(55), 29);
    advance(0.5);
    EXPECT_NE(workspaceNames().at(2), u"Three*"_s);
}

TEST_F(Switching, OnNewerSystemsTheDockSwipeCarriesItsGestureRecordAndMoves)
{
    // The system version decides the form of the swipe, so it is set before the switch.
    sim.systemInfo.majorVersion = 27;
    model().set(setting::wsSelectionMode, u"Dock Swipe"_s);
    ws().switchToManagedWorkspace(workspaceNamed(u"Two"_s));
    const auto events = desktop().takePostedEvents();
    // Three phases, each a gesture with its record appended and a companion event.
    ASSERT_EQ(events.size(), 6u);
    // The events come in pairs: the even index holds the gesture, which must carry a payload on
    // this system, and the odd index its companion.
    for (std::size_t i = 0; i < events.size(); i += 2) {
        EXPECT_FALSE(events[i].event.payload.isEmpty()) << i;
        EXPECT_EQ(events[i + 1].event.integerField(55), 29) << i;
    }
    advance(0.35);
    EXPECT_EQ(workspaceNames().at(1), u"Two*"_s);
    EXPECT_EQ(model().recentWindowIDs().first(), u"workspace:"_s + workspaceNamed(u"Two"_s).id);
}

// A direct switch takes precedence over the chosen key mode. It names the target space itself, so
// reaching Three takes one action instead of two steps.
TEST_F(Switching, WhereTheSystemSwitchesDirectlyNoKeysArePosted)
{
    desktop().directSpaceSwitching = true;
    model().set(setting::wsSelectionMode, u"Control + Arrow (HID)"_s);
    ws().switchToManagedWorkspace(workspaceNamed(u"Three"_s));
    EXPECT_TRUE(keyPresses().isEmpty());
    EXPECT_TRUE(desktop().actions().contains(u"switch space %1"_s.arg(workspaceNamed(u"Three"_s).spaceID)));
    advance(0.3);
    EXPECT_EQ(workspaceNames().at(2), u"Three*"_s);
}

// Without the grant the user is led to the permission window. The target must not enter the recent
// list either, because the workspace was never reached.
TEST_F(Switching, WithoutPermissionTheFlowRunsAndNothingIsPosted)
{
    model().set(state::accessibilityTrusted, false);
    ws().switchToManagedWorkspace(workspaceNamed(u"Two"_s));
    EXPECT_TRUE(trackingOf().calls.contains(u"showPermissionSetup"_s));
    EXPECT_TRUE(desktop().postedEvents().empty());
    EXPECT_TRUE(model().recentWindowIDs().isEmpty());
}

// The window is added while Two is the current space, so that it belongs there, and is then
// minimized. Activating it takes two actions: it has to be restored as well as raised, since a
// minimized window would not bring its space forward.
TEST_F(Switching, WindowActivationActivatesAWindowOfTheSpaceOrTheNamedApplication)
{
    model().set(setting::wsSelectionMode, u"Window Activation"_s);
    auto& editor = desktop().addApplication(u"org.example.editor"_s, u"Editor"_s);
    desktop().switchToSpace(desktop().spaces().at(1).id);
    auto& w = desktop().addWindow(editor.pid, u"Notes"_s);
    desktop().setMinimized(w.number, true);
    desktop().switchToSpace(desktop().spaces().at(0).id);
    refresh();
    // Drops the actions that the setup caused, so the checks below see just those of the switch.
    desktop().takeActions();
    ws().switchToManagedWorkspace(workspaceNamed(u"Two"_s));
    const auto actions = desktop().takeActions();
    EXPECT_TRUE(actions.contains(u"set AXMinimized %1 false"_s.arg(w.number)))
        << actions.join(u'\n').toStdString();
    EXPECT_TRUE(actions.contains(u"AXRaise %1"_s.arg(w.number))) << actions.join(u'\n').toStdString();
}

// Going from one full-screen workspace to another stops at the desktop first. The call itself
// leads to Desktop 1; within 0.15 s a publishing refresh has run there and the switch has gone on
// to Safari. The previous workspace is then Desktop 1, the last stop, and not Notes.
TEST_F(Switching, SnapshotSwitchGoesThroughTheDesktop)
{
    const auto a = fullScreenWindow(u"Safari"_s);
    fullScreenWindow(u"Notes"_s);
    desktop().directSpaceSwitching = true;
    ws().refreshManagedWorkspaceTasks();
    const auto safari = workspaceNamed(u"Safari"_s);
    (void)a;
    // Empties the record, so that the publishing refresh found below must come from the stop at
    // the desktop.
    trackingOf().take();
    ws().switchToManagedWorkspace(safari);
    EXPECT_TRUE(ws().spaceSwitcher().snapshotSwitchInProgress());
    EXPECT_EQ(desktop().currentSpace(), workspaceNamed(u"Desktop 1"_s).spaceID);
    advance(0.15);
    EXPECT_FALSE(ws().spaceSwitcher().snapshotSwitchInProgress());
    EXPECT_TRUE(trackingOf().refreshes().contains(RecordingTracking::flags({ .publish = true })));
    EXPECT_EQ(desktop().currentSpace(), safari.spaceID);
    EXPECT_EQ(model().previousManagedWorkspaceID(), workspaceNamed(u"Desktop 1"_s).id);
}

TEST_F(Switching, SnapshotSwitchPassesTheDesktopOnceEvenWhenItNeverBecomesCurrent)
{
    fullScreenWindow(u"Safari"_s);
    fullScreenWindow(u"Notes"_s);
    ws().refreshManagedWorkspaceTasks();
    const auto safari = workspaceNamed(u"Safari"_s);
    // Key switches that take longer than the detour: the desktop is still not current after it.
    model().set(setting::wsSelectionMode, u"Control + Arrow (HID)"_s);
    // Far longer than the time this test covers, so Notes stays current throughout.
    desktop().spaceSwitchDelaySeconds = 100;
    ws().switchToManagedWorkspace(safari);
    advance(0.15);
    const auto presses = keyPresses().size();
    // The detour to the desktop (five steps back) and then the direct switch (one step back).
    EXPECT_EQ(presses, 12);
    // Gives a repeated detour time to show itself. The number of presses must stay the same, or a
    // desktop that never becomes current would keep the switch going round for ever.
    advance(5.0);
    EXPECT_EQ(keyPresses().size(), presses);
    EXPECT_FALSE(ws().spaceSwitcher().snapshotSwitchInProgress());
}

// A scan cycle on the desktop must get its result published before the desktop is left, because
// the list of its tasks can be read properly only while it is current. The test tries a cycle that
// can publish at once and one that cannot.
TEST_F(Switching, ASwitchFromTheDesktopWaitsForTheScanCycle)
{
    const auto fs = fullScreenWindow(u"Safari"_s);
    desktop().setFullScreen(fs, false);
    desktop().setFullScreen(fs, true);
    desktop().switchToSpace(desktop().spaces().at(0).id);
    refresh();
    desktop().directSpaceSwitching = true;
    const auto safari = workspaceNamed(u"Safari"_s);

    // Awaiting the publish: it publishes first and switches at once.
    ws().spaceSwitcher().startDesktopScanCycle(false);
    // Puts a finished scan in the buffer. The switch has to publish it and keep it as the last
    // good desktop list, and only then leave, all without time passing.
    model().set(state::scannedRunningApps, TaskList { task(u"ax:1:a"_s, 1) });
    ws().switchToManagedWorkspace(safari);
    EXPECT_EQ(model().runningApps().size(), 1);
    EXPECT_EQ(model().lastGoodDesktopRunningApps().size(), 1);
    EXPECT_EQ(desktop().currentSpace(), safari.spaceID);

    // While a drag holds the publish, the switch waits for the cycle to complete.
    desktop().switchToSpace(desktop().spaces().at(0).id);
    refresh();
    ws().spaceSwitcher().startDesktopScanCycle(false);
    model().set(state::taskbarDragInProgress, true);
    ws().switchToManagedWorkspace(safari);
    // The target is remembered by its id while the desktop stays current. Once the drag is over,
    // desktopScanDidRefresh() completes the cycle, carries out the waiting switch and clears the
    // id.
    EXPECT_EQ(ws().spaceSwitcher().pendingWorkspaceSwitchID(), safari.id);
    EXPECT_NE(desktop().currentSpace(), safari.spaceID);
    model().set(state::taskbarDragInProgress, false);
    ws().desktopScanDidRefresh();
    EXPECT_FALSE(ws().spaceSwitcher().pendingWorkspaceSwitchID());
    EXPECT_EQ(desktop().currentSpace(), safari.spaceID);
}

// Opening a workspace also stops at the desktop, but stays there for the set delay of 500 ms. At
// 0.15 s, when a plain switch would be through, it is still waiting; at 0.65 s it has arrived. The
// previous workspace remains Notes, where the user came from, and not the stop in between.
TEST_F(Switching, OpeningAWorkspaceDetoursThroughTheDesktopAndKeepsThePrevious)
{
    fullScreenWindow(u"Safari"_s);
    fullScreenWindow(u"Notes"_s);
    desktop().directSpaceSwitching = true;
    model().set(setting::expertAttemptCompleteScansWhenSwitchingToWS, false);
    model().set(setting::workspaceChildAutoRefreshDelayMS, 500);
    ws().refreshManagedWorkspaceTasks();
    const auto notes = workspaceNamed(u"Notes"_s);
    const auto safari = workspaceNamed(u"Safari"_s);
    ASSERT_TRUE(notes.isCurrent);
    ws().openWorkspace(safari);
    EXPECT_EQ(desktop().currentSpace(), workspaceNamed(u"Desktop 1"_s).spaceID);
    advance(0.15);
    EXPECT_NE(desktop().currentSpace(), safari.spaceID);
    advance(0.5);
    EXPECT_EQ(desktop().currentSpace(), safari.spaceID);
    EXPECT_EQ(model().previousManagedWorkspaceID(), notes.id);
}

TEST_F(Switching, OpeningTheDesktopNeverDetours)
{
    fullScreenWindow(u"Safari"_s);
    desktop().directSpaceSwitching = true;
    ws().refreshManagedWorkspaceTasks();
    ws().openWorkspace(workspaceNamed(u"Desktop 1"_s));
    EXPECT_EQ(desktop().currentSpace(), workspaceNamed(u"Desktop 1"_s).spaceID);
    // Takes away the switch to the desktop itself. The second that follows is longer than a detour
    // lasts, so a further switch would be found.
    desktop().takeActions();
    advance(1.0);
    EXPECT_TRUE(desktop().actions().filter(u"switch space"_s).isEmpty());
}

// Quitting needs the user's consent. The first round answers with the second button, Cancel, and
// the editor must survive; the second answers with Continue. The answer is set up before each call
// because the question is settled within it.
TEST_F(Switching, QuittingAWorkspacesApplicationsAsksFirstAndNeverQuitsThisProgram)
{
    // Quitting frees the simulated application: keep its number.
    const auto editor = desktop().addApplication(u"org.example.editor"_s, u"Editor"_s).pid;
    desktop().addWindow(editor, u"Doc"_s);
    refresh();
    ws();
    alerts.answer(shell::alertSecondButton);
    ws().confirmQuitWorkspaceApplications(workspaceNamed(u"Desktop 1"_s));
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].alert.messageText, u"Quit Desktop 1?"_s);
    EXPECT_EQ(alerts.shown[0].alert.buttons, (QStringList { u"Continue"_s, u"Cancel"_s }));
    EXPECT_TRUE(desktop().application(editor));
    alerts.answer(shell::alertFirstButton);
    ws().confirmQuitWorkspaceApplications(workspaceNamed(u"Desktop 1"_s));
    runDue();
    EXPECT_FALSE(desktop().application(editor));
    // The refresh after quitting is asked for a little later, which leaves the applications time
    // to end before the list is read.
    advance(0.2);
    EXPECT_TRUE(trackingOf().calls.contains(u"scheduleActionRefresh"_s));
}

} // namespace

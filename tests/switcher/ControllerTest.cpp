/*
 * Drives the switcher's controller against a simulated desktop, key source and settings model, and
 * checks what comes out: visibility, selection, keyboard grab, watchdog and the actions recorded
 * by the desktop. The usual path is to show the switcher, press keys or call the controller, let
 * runDue() deliver pending work, and then read the state. takeActions() empties the desktop's
 * record, so a check that follows it sees just what the last step caused. Modifier flags matter
 * throughout, because letting go of Control is what commits the selection and closes an unlocked
 * switcher.
 */
#include "switcher/SwitcherFixture.h"

#include "platform/sim/SimHotKeys.h"

using namespace deze;
using namespace deze::test;
using namespace deze::switcher;
namespace keys = deze::platform::keys;

namespace {

// The two combinations are registered separately, so one can be refused while the other is held.
const platform::KeyCombination controlTab { Qt::Key_Tab, Qt::ControlModifier };
const platform::KeyCombination controlShiftTab { Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier };

class Controller : public SwitcherFixture { };

TEST_F(Controller, TheHotKeysAreHeldExactlyWhileTheSwitchIsOnAndTurningItOffHidesTheSwitcher)
{
    // The setting is off before the start, so startSwitcher() has nothing to register and the
    // press finds no taker.
    model().set(setting::controlTabPivoSwitcherEnabled, false);
    controller().startSwitcher();
    EXPECT_FALSE(keys().isRegistered(controlTab));
    EXPECT_FALSE(keys().press(controlTab));

    // Changing the setting is enough: the controller follows the model, with no second
    // startSwitcher().
    model().set(setting::controlTabPivoSwitcherEnabled, true);
    EXPECT_TRUE(keys().isRegistered(controlTab));
    EXPECT_TRUE(keys().isRegistered(controlShiftTab));
    EXPECT_EQ(panel, nullptr) << "switching on shows nothing";

    // Control+Shift+Tab opens it just like Control+Tab.
    keys().setModifierFlags(keys::ControlFlag | keys::ShiftFlag);
    keys().press(controlShiftTab);
    runDue();
    ASSERT_TRUE(controller().isVisible());
    EXPECT_TRUE(keys().keyboardGrabbed());
    EXPECT_TRUE(controller().watchdog().isActive());

    // Switched off while the panel is open, the setting must undo the show as well as the
    // registration. A grab left behind would keep the keyboard from other programs after the
    // switcher is gone.
    model().set(setting::controlTabPivoSwitcherEnabled, false);
    EXPECT_FALSE(controller().isVisible());
    EXPECT_FALSE(keys().isRegistered(controlTab));
    EXPECT_FALSE(keys().keyboardGrabbed());
    EXPECT_FALSE(controller().watchdog().isActive());
}

TEST_F(Controller, AHotKeyTakenByAnotherProgramIsTriedAgainAtTheNextApply)
{
    // The refusal stays in force for the whole test, so Control+Tab fails at the start and again
    // at the second application.
    keys().refuse(controlTab);
    controller().startSwitcher();
    EXPECT_FALSE(keys().isRegistered(controlTab));
    EXPECT_TRUE(keys().isRegistered(controlShiftTab));
    // The next application of the switch tries the refused one again and keeps the other.
    controller().applyHotKeySetting();
    // The one entry is Control+Shift+Tab. It was neither dropped nor added a second time by the
    // second application.
    EXPECT_EQ(keys().registered().size(), 1u);
}

TEST_F(Controller, AClosedMenuGivesTheShownSwitcherTheKeyboardBackAndAHiddenOneNothing)
{
    showHeld();
    ASSERT_TRUE(controller().isVisible());
    // A menu's popup grab ended, and the switcher's with it.
    keys().releaseKeyboard();
    ASSERT_NE(handedActions, nullptr);
    // With the switcher visible, the end of a menu takes the keyboard again. Without that, Escape
    // and the arrow keys would no longer reach the switcher.
    handedActions->menuClosed();
    EXPECT_TRUE(keys().keyboardGrabbed());
    EXPECT_TRUE(keys().pressGrabbed(keys::Escape));
    runDue();
    EXPECT_FALSE(controller().isVisible()) << "the keys reach the switcher again";
    // The same call after the switcher has closed must not grab, or a hidden switcher would
    // swallow the user's typing.
    handedActions->menuClosed();
    EXPECT_FALSE(keys().keyboardGrabbed());
}

TEST_F(Controller, AShowGathersTheListsOnTheScreenUnderThePointerAndStandsOnTheLockRow)
{
    desktop().pointer = { 10, 10 };
    showHeld();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->visible);
    EXPECT_EQ(panel->frame, sim.desktop.screens().mainScreen()->frame);
    EXPECT_EQ(state().allGroups().size(), 2);
    // One lock row, one Show Desktop row, and two groups of a header plus two windows each: 1 + 1
    // + 2 * 3 = 8 stops.
    EXPECT_EQ(controller().navigation().size(), 1 + 1 + 2 * 3);
    // selected() reads as application|window with a dash for a missing part. The lock row has
    // neither, hence "-|-".
    EXPECT_EQ(selected(), u"-|-"_s);
    EXPECT_EQ(controller().navigationIndex(), 0);
    EXPECT_EQ(state().scrollRequestTarget(), pivo::lock);

    // The panel is kept for the next show.
    RecordingPanel* first = panel;
    controller().dismissSwitcher();
    EXPECT_FALSE(first->visible);
    // A dismissal empties the lists, so the next show gathers them afresh even though the panel
    // object is reused.
    EXPECT_TRUE(state().allGroups().isEmpty());
    showHeld();
    EXPECT_EQ(panel, first);
    // The counter sits on the same panel object, so 2 means it was shown again rather than
    // rebuilt.
    EXPECT_EQ(first->shows, 2);
}

TEST_F(Controller, WithoutScreensTheShowEndsInADismissalWithoutTheKeyboardOrTheWatchdog)
{
    // The cast reaches setScreens() of the simulation. With an empty list there is no screen to
    // put the panel on, and the show has to undo itself completely.
    static_cast<sim::SimScreens&>(sim.desktop.screens()).setScreens({});
    showHeld();
    EXPECT_FALSE(controller().isVisible());
    EXPECT_FALSE(keys().keyboardGrabbed());
    EXPECT_FALSE(controller().watchdog().isActive());
}

TEST_F(Controller, StepsWrapAtBothEnds)
{
    showHeld();
    // The count is taken before stepping, because the wrap is measured against it: backwards from
    // index 0 lands on count - 1.
    const auto count = controller().navigation().size();
    // The argument true steps backwards and false steps forwards.
    controller().moveSelection(true);
    EXPECT_EQ(controller().navigationIndex(), count - 1);
    // The scroll request follows the selection, so the row reached by wrapping is also brought
    // into view.
    EXPECT_EQ(state().scrollRequestTarget(), controller().navigation().last().scrollID);
    controller().moveSelection(false);
    EXPECT_EQ(controller().navigationIndex(), 0);
    EXPECT_EQ(selected(), u"-|-"_s);
    controller().moveSelection(false);
    // Index 1, the stop after the lock row, is Show Desktop, which counts as a row of the recent
    // tabs section.
    EXPECT_EQ(selected(), pivo::recentTabs + u'|' + pivo::showDesktop);
}

TEST_F(Controller, TabUpDownAndTheHotKeyShareOneStepEveryFifthOfASecond)
{
    // Showing the switcher does not register the hot keys. Without the start, the Control+Tab
    // presses below would reach nobody.
    controller().startSwitcher();
    showHeld();
    // Control+Tab, then Tab, Down and Up within 0.2 s: only the first steps.
    keys().press(controlTab);
    runDue();
    EXPECT_EQ(controller().navigationIndex(), 1);
    // Tab and Down would step forwards and Up backwards, which would end at 1 + 1 + 1 - 1 = 2
    // without the shared interval. Index 1 shows that all three were dropped.
    keys().pressGrabbed(keys::Tab);
    keys().pressGrabbed(keys::DownArrow);
    keys().pressGrabbed(keys::UpArrow);
    runDue();
    EXPECT_EQ(controller().navigationIndex(), 1);
    // Exactly 0.2 s after the first step is already enough for the next one.
    advance(0.2);
    keys().press(controlTab);
    runDue();
    EXPECT_EQ(controller().navigationIndex(), 2);
    advance(0.1);
    keys().press(controlTab);
    runDue();
    EXPECT_EQ(controller().navigationIndex(), 2) << "a repeat inside the interval is dropped, not queued";
    // 0.2 s have now passed since the last accepted step, but no new key came. A queued repeat
    // would move the selection to 3 here.
    advance(0.1);
    runDue();
    EXPECT_EQ(controller().navigationIndex(), 2);

    // Tab with Control held under the grab is the hot key's; the grabbed key does nothing.
    advance(1);
    // The key is reported as handled although nothing moves. Stepping here too would count one
    // Control+Tab twice, once for the hot key and once for the grab.
    EXPECT_TRUE(controller().handleSwitcherKey({ keys::Tab, keys::ControlFlag }));
    EXPECT_EQ(controller().navigationIndex(), 2);
    // Shift+Tab steps back; letters are not the switcher's.
    EXPECT_TRUE(controller().handleSwitcherKey({ keys::Tab, keys::ShiftFlag }));
    // The step from 2 to 1 comes right after the handled Control+Tab, so that key did not hold it
    // back.
    EXPECT_EQ(controller().navigationIndex(), 1);
    // An unhandled key returns false, which leaves it to the caller.
    EXPECT_FALSE(controller().handleSwitcherKey({ keys::N, 0 }));
}

TEST_F(Controller, AQuickTapShowsAndClosesAtOnceAndActivatesNothing)
{
    desktop().takeActions();
    // Control is already up when the show begins, as after a tap quicker than the panel. The show
    // notices this and closes by itself, and no release event follows that could open a window.
    keys().setModifierFlags(0);
    runDue();
    controller().showSwitcher(false);
    EXPECT_FALSE(controller().isVisible());
    EXPECT_TRUE(actionsMentioning(u"activate"_s).isEmpty());
    EXPECT_TRUE(actionsMentioning(u"AXRaise"_s).isEmpty());
}

TEST_F(Controller, ReleasingControlOpensTheSelectedWindowAndRecordsIt)
{
    showHeld();
    // Selecting comes before takeActions(), so the raise found below must stem from the release of
    // Control.
    controller().selectWindow(taskID(u"Editor Two"_s));
    desktop().takeActions();
    keys().setModifierFlags(0);
    runDue();
    EXPECT_FALSE(controller().isVisible());
    EXPECT_FALSE(actionsMentioning(u"AXRaise"_s).isEmpty());
    // value(0) gives an empty string for an empty list, so a missing record fails the comparison
    // instead of reading out of range.
    EXPECT_EQ(model().recentWindowIDs().value(0), taskID(u"Editor Two"_s));
}

TEST_F(Controller, ReleasingControlOnTheLockRowOnlyCloses)
{
    showHeld();
    desktop().takeActions();
    // The selection still stands on the lock row, which names no window or application, so the
    // release has nothing to activate.
    keys().setModifierFlags(0);
    runDue();
    EXPECT_FALSE(controller().isVisible());
    EXPECT_TRUE(actionsMentioning(u"activate"_s).isEmpty());
}

TEST_F(Controller, LockedOpenItStaysWhenControlIsReleasedAndTurningTheLockOffClosesIt)
{
    model().set(setting::piVoLockOpen, true);
    showHeld();
    controller().moveSelection(false);
    // Shift replaces Control in the flags, which counts as releasing Control. The lock keeps the
    // switcher open and the selection in place.
    keys().setModifierFlags(keys::ShiftFlag);
    runDue();
    EXPECT_TRUE(controller().isVisible());
    EXPECT_TRUE(state().selection().applicationID.has_value());
    // Return on the lock row toggles the lock: off, without Control, it closes.
    controller().resetSelectionToTop();
    // Control has been up since the flags changed, so once the lock goes off nothing holds the
    // switcher open and it closes in the same step.
    keys().pressGrabbed(keys::Return);
    runDue();
    EXPECT_FALSE(model().piVoLockOpen());
    EXPECT_FALSE(controller().isVisible());
}

TEST_F(Controller, EscapeClosesAndShiftAloneChangesNothing)
{
    showHeld();
    controller().moveSelection(false);
    // Control stays in the flags, so adding Shift is neither a release nor a step: the index
    // remains 1.
    keys().setModifierFlags(keys::ControlFlag | keys::ShiftFlag);
    runDue();
    EXPECT_TRUE(controller().isVisible());
    EXPECT_EQ(controller().navigationIndex(), 1);
    keys().pressGrabbed(keys::Escape);
    runDue();
    EXPECT_FALSE(controller().isVisible());
}

TEST_F(Controller, TheClickEntryStaysOpenWithoutControlAndASecondClickGoesBackToTheTop)
{
    keys().setModifierFlags(0);
    runDue();
    // Unlike showSwitcher(false) after a quick tap, this entry does not close when Control is up.
    controller().openSwitcher();
    ASSERT_TRUE(controller().isVisible());
    controller().moveSelection(false);
    controller().moveSelection(false);
    const auto groups = state().allGroups().size();
    // On an already open switcher the call resets the selection instead of toggling it shut, and
    // the groups stay as they are.
    controller().openSwitcher();
    EXPECT_TRUE(controller().isVisible());
    EXPECT_EQ(selected(), u"-|-"_s);
    EXPECT_EQ(controller().navigationIndex(), 0);
    EXPECT_EQ(state().allGroups().size(), groups);
}

TEST_F(Controller, OpenSelectionOpensWhatEachKindOfRowNames)
{
    // Looks the id up in the current lists at each call, because a dismissal clears them and the
    // next show fills them again. It gives an empty string when no Editor group is listed.
    const auto editorGroup = [this] {
        for (const auto& g : state().allGroups())
            if (g.appName == u"Editor"_s)
                return g.id;
        return QString();
    };

    // A window inside its group: raised, the application activated, recorded as recent.
    showHeld();
    controller().selectWindow(taskID(u"Editor One"_s));
    desktop().takeActions();
    controller().openSelection();
    EXPECT_FALSE(controller().isVisible());
    EXPECT_FALSE(actionsMentioning(u"AXRaise"_s).isEmpty());
    EXPECT_FALSE(actionsMentioning(u"activate " + QString::number(editor)).isEmpty());

    // A group header: the application with all its windows.
    showHeld();
    controller().selectApplication(editorGroup());
    desktop().takeActions();
    controller().openSelection();
    EXPECT_FALSE(controller().isVisible());
    // The "all-windows" mark distinguishes activating a whole application from raising a single
    // window.
    EXPECT_TRUE(
        actionsMentioning(u"activate "_s + QString::number(editor)).join(u' ').contains(u"all-windows"_s));

    // Show Desktop: shown, the switcher closed.
    showHeld();
    controller().selectShowDesktop();
    EXPECT_EQ(selected(), pivo::recentTabs + u'|' + pivo::showDesktop);
    desktop().takeActions();
    controller().openSelection();
    EXPECT_FALSE(controller().isVisible());
    EXPECT_FALSE(desktop().actions().isEmpty());

    // A window that went away in the meantime: only the dismissal.
    showHeld();
    controller().selectWindow(taskID(u"Shell One"_s));
    // The application quits after the selection was made, so the selection names a window that the
    // desktop no longer has. Opening it must still dismiss the switcher.
    desktop().quitApplication(terminal);
    desktop().takeActions();
    controller().openSelection();
    EXPECT_FALSE(controller().isVisible());
    EXPECT_TRUE(actionsMentioning(u"AXRaise"_s).isEmpty());
}

TEST_F(Controller, OpeningTheActiveWindowLeavesTheRecentListAlone)
{
    // The seeded entry makes a change visible: recording the active window would alter this
    // one-element list.
    model().set(setting::recentWindowIDs, QStringList { u"other"_s });
    desktop().focusWindow(desktop().windowTitled(u"Shell Two"_s)->number);
    runDue();
    showHeld();
    QString active;
    for (const auto& g : state().allGroups())
        for (const auto& w : g.windows)
            if (w.isActive)
                active = w.id;
    // Stops here if no window is marked active, since openWindow() with an empty id would leave
    // the list alone for the wrong reason.
    ASSERT_FALSE(active.isEmpty());
    controller().openWindow(active);
    EXPECT_EQ(model().recentWindowIDs(), QStringList { u"other"_s });
}

TEST_F(Controller, FocusWindowRaisesEachSelectionAtOnceAndShowDesktopKeepsTheSwitcherInFront)
{
    model().set(setting::piVoPreviewMode, u"Focus Window"_s);
    showHeld();
    ASSERT_EQ(state().previewMode(), PivoPreviewMode::focusWindow);
    desktop().takeActions();
    controller().selectWindow(taskID(u"Shell One"_s));
    EXPECT_TRUE(controller().isVisible());
    EXPECT_FALSE(actionsMentioning(u"AXRaise"_s).isEmpty());
    EXPECT_TRUE(model().recentWindowIDs().isEmpty()) << "a preview records nothing";
    // Taken just before Show Desktop, because the panel may have been brought to the front
    // earlier. The check below asks for at least one more time, not a fixed number.
    const int fronts = panel->fronts;
    controller().openShowDesktop();
    EXPECT_TRUE(controller().isVisible());
    EXPECT_GT(panel->fronts, fronts);
}

TEST_F(Controller, WithoutScreenCaptureTheShowHasNoPreviewAndAsksForThePermission)
{
    model().set(setting::piVoPreviewMode, u"Focus Window"_s);
    desktop().screenCaptureGranted = false;
    showHeld();
    // The show falls back to No Preview while the model keeps the chosen mode, so the choice
    // returns once the permission is there.
    EXPECT_EQ(state().previewMode(), PivoPreviewMode::noPreview);
    EXPECT_FALSE(model().screenCaptureTrusted());
    // Choosing a mode stores it but the show keeps No Preview.
    controller().setPreviewMode(PivoPreviewMode::tiles);
    EXPECT_EQ(model().piVoPreviewMode(), u"Tiles"_s);
    EXPECT_EQ(state().previewMode(), PivoPreviewMode::noPreview);

    desktop().screenCaptureGranted = true;
    // The granted permission takes effect with a new show, so the old one is dismissed first.
    controller().dismissSwitcher();
    showHeld();
    EXPECT_EQ(state().previewMode(), PivoPreviewMode::tiles);
    // The lock row, Show Desktop and four windows give 6 stops. Switching to Thumbnails below adds
    // the two group headers for 8, without another show.
    EXPECT_EQ(controller().navigation().size(), 1 + 1 + 4) << "no group stops in Tiles";
    controller().setPreviewMode(PivoPreviewMode::thumbnails);
    EXPECT_EQ(controller().navigation().size(), 1 + 1 + 6);
}

TEST_F(Controller, ARefreshWhoseSelectedGroupVanishedGoesBackToTheLockRow)
{
    showHeld();
    QString terminalGroup;
    for (const auto& g : state().allGroups())
        if (g.appName == u"Terminal"_s)
            terminalGroup = g.id;
    controller().selectApplication(terminalGroup);
    // The serial tells a new scroll request from an old one even when both name the same target.
    const int serial = state().scrollRequestSerial();
    desktop().quitApplication(terminal);
    runDue();
    controller().refreshSwitcherLists();
    EXPECT_EQ(selected(), u"-|-"_s);
    EXPECT_EQ(state().scrollRequestTarget(), pivo::lock);
    EXPECT_GT(state().scrollRequestSerial(), serial);
    EXPECT_EQ(state().allGroups().size(), 1);

    // A selection that still exists is kept.
    controller().selectWindow(taskID(u"Editor One"_s));
    controller().refreshSwitcherLists();
    EXPECT_EQ(state().selection().windowID, taskID(u"Editor One"_s));
    // The index must be found anew in the rebuilt list: a selection that kept its window but not
    // its index would step from the wrong row.
    EXPECT_EQ(controller().navigation()[controller().navigationIndex()].windowID, taskID(u"Editor One"_s));
}

TEST_F(Controller, QuittingWithControlHeldRefreshesTheListsWithoutThatProcess)
{
    showHeld();
    // Copied out of the lists first, because quitWindow() rebuilds them while the item is still in
    // use.
    RunningAppItem shell = *controller().findSwitcherWindow(taskID(u"Shell One"_s));
    controller().quitWindow(shell);
    EXPECT_TRUE(controller().isVisible());
    EXPECT_EQ(state().allGroups().size(), 1);
    EXPECT_EQ(state().allGroups().first().appName, u"Editor"_s);

    // Without Control, lock or Command nothing is refreshed.
    RunningAppItem editorWindow = *controller().findSwitcherWindow(taskID(u"Editor One"_s));
    // Without runDue() the release is not delivered as a close, so the switcher still has its
    // lists. The remaining Editor group shows that they were not gathered again after the quit.
    keys().setModifierFlags(0);
    controller().quitWindow(editorWindow);
    EXPECT_EQ(state().allGroups().size(), 1);
}

TEST_F(Controller, FilteringDropsTheExcludedWindowsAndTheGroupsLeftEmpty)
{
    RunningAppGroup a;
    a.id = u"auto:a"_s;
    RunningAppItem a1;
    a1.id = u"a1"_s;
    a1.processIdentifier = 1;
    // A copy of a1, so both windows share process 1 and differ in their id alone.
    RunningAppItem a2 = a1;
    a2.id = u"a2"_s;
    a.windows = { a1, a2 };
    RunningAppGroup b;
    b.id = u"auto:b"_s;
    RunningAppItem b1;
    b1.id = u"b1"_s;
    b1.processIdentifier = 2;
    b.windows = { b1 };
    // Window a1 goes by its id and b1 by its process 2. Group b is then empty and is dropped,
    // while group a survives with a2.
    auto kept = PivoSwitcherController::filterSwitcherGroups({ a, b }, { u"a1"_s }, 2);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(kept.first().windows.size(), 1);
    EXPECT_EQ(kept.first().windows.first().id, u"a2"_s);
}

TEST_F(Controller, StoppingReleasesThePanelAndEverything)
{
    controller().startSwitcher();
    showHeld();
    controller().stopSwitcher();
    // Stopping lets go of the panel, whereas a dismissal merely hides it for reuse.
    EXPECT_EQ(controller().panel(), nullptr);
    EXPECT_FALSE(keys().isRegistered(controlTab));
    EXPECT_FALSE(keys().keyboardGrabbed());
    EXPECT_FALSE(controller().watchdog().isActive());
}

} // namespace

/*
 * Runs closing, hiding, full-screen, blacklist and quit operations against a simulated desktop
 * with a clock moved by hand. A test calls an operation, advances the clock to the moment of a
 * check or retry, and then reads the outcome from the desktop's windows, its action log, the
 * messages shown, the scripted alerts or the calls the tracking recorded. The derived fixtures add
 * a Finder that ignores a polite quit, an editor, an application that draws the desktop and this
 * program's own process. Alert answers are queued before the call that asks, and the action log
 * keeps growing until it is taken, so counts cover everything since then.
 */
#include "workspaces/WorkspacesFixture.h"

#include "platform/WindowServer.h"
#include "platform/sim/SimWorkspace.h"
#include "support/ScriptedAlerts.h"
#include "tracking/accessibility/AccessibilityAccess.h"
#include "workspaces/WindowOperations.h"
#include "workspaces/bulk/BulkClose.h"
#include "workspaces/bulk/FinderRestart.h"
#include "workspaces/closing/CloseGuard.h"

#include <functional>

using namespace deze;
using namespace deze::test;
using workspaces::BulkCloseScope;
using workspaces::CloseGuard;

namespace {

// Shares its name with the class under test, which is therefore written with its namespace
// throughout.
class WindowOperations : public WorkspacesFixture {
protected:
    void SetUp() override
    {
        ready();
        ws().refreshManagedWorkspaceTasks();
    }
    workspaces::WindowOperations& ops() { return ws().windowOperations(); }
    // Hides the base fixture's function of the same name and moves only the simulated clock.
    void advance(double seconds) { sim.clock.advanceSeconds(seconds); }

    // A task item for the window as window tracking names it.
    RunningAppItem itemFor(std::uint32_t number, const QString& appName = u"Editor"_s)
    {
        // The window must still be open here, since its pid and title are read from the desktop;
        // make the item before closing the window. The id comes out as "ax:", the pid, a colon and
        // the identity key.
        const auto* w = desktop().window(number);
        platform::AXElement element(platform::AXElement::Kind::Window, w->pid, number);
        RunningAppItem item = task(u"ax:"_s + QString::number(w->pid) + u':'
                + ops().accessibilityAccess().windowIdentityKey(element, false),
            w->pid, w->title);
        item.appName = appName;
        return item;
    }
    int count(const QString& prefix) const
    {
        // Matches the start of an entry only, so "terminate " does not count a "force-terminate"
        // entry, and a trailing space keeps a longer verb from counting.
        return static_cast<int>(std::ranges::count_if(
            sim.desktop.actions(), [&](const QString& a) { return a.startsWith(prefix); }));
    }
    int refreshes() { return static_cast<int>(trackingOf().calls.count(u"scheduleActionRefresh"_s)); }
};

// The check falls 0.45 seconds after the press: nothing new at 0.44, one refresh at 0.45. As the
// window is gone by then, no retry or message follows in the next five seconds.
TEST_F(WindowOperations, AClosedWindowIsVerifiedSilentlyAfterTheCheckDelay)
{
    const auto pid = desktop().addApplication(u"org.example.editor"_s, u"Editor"_s).pid;
    const auto number = desktop().addWindow(pid, u"notes.txt"_s).number;
    ops().closeWindowItem(itemFor(number));
    EXPECT_EQ(desktop().window(number), nullptr);
    // The close itself may already have asked for refreshes, so the later checks count from here
    // instead of from zero.
    const int afterPress = refreshes();
    advance(0.44);
    EXPECT_EQ(refreshes(), afterPress);
    advance(0.01);
    EXPECT_EQ(refreshes(), afterPress + 1);
    advance(5);
    EXPECT_TRUE(presenter.shown.isEmpty());
}

// Both windows ignore the press, so each check presses both again: 2 at first, then 4, 6 and 8.
// The fourth check, at 1.8 seconds, finds the retries used up and reports instead of pressing.
TEST_F(WindowOperations, AWindowThatStaysIsPressedThreeMoreTimesThenReported)
{
    const auto pid = desktop().addApplication(u"org.example.editor"_s, u"Editor"_s).pid;
    auto& stubborn = desktop().addWindow(pid, u"report.txt"_s);
    stubborn.ignoresClose = true;
    // Without a title the report falls back on the application's name, hence "Editor" beside
    // "report.txt" in the message.
    auto& untitled = desktop().addWindow(pid, QString());
    untitled.ignoresClose = true;
    const auto first = itemFor(stubborn.number);
    const auto second = itemFor(untitled.number);
    ops().closeGroupWindows(RunningAppGroup { u"auto:editor"_s, u"Editor"_s, {}, { first, second } }, false);
    EXPECT_EQ(count(u"AXPress"_s), 2);
    for (int retry = 1; retry <= 3; ++retry) {
        advance(0.45);
        EXPECT_EQ(count(u"AXPress"_s), 2 + 2 * retry) << "retry " << retry;
        EXPECT_TRUE(presenter.shown.isEmpty());
    }
    advance(0.45);
    EXPECT_EQ(count(u"AXPress"_s), 8);
    EXPECT_EQ(presenter.shown,
        QStringList { u"Close verification failed after 3 retries. Still open: report.txt, Editor"_s });
    // The guard keeps the same text as the last result, beside showing it.
    EXPECT_EQ(ops().closeGuard().lastCloseResults(), presenter.shown.last());
}

// Items with a "cg:" id carry the window's number, and a target counts as open only while that
// number is on the desktop. 99999 belongs to no window, so "Gone" is taken as closed and left out
// of the report.
TEST_F(WindowOperations, AWindowServerWindowCountsAsOpenWhileTheListStillHoldsIt)
{
    const auto pid = desktop().addApplication(u"org.example.player"_s, u"Player"_s).pid;
    const auto listed = desktop().addWindow(pid, u"Video"_s).number;
    auto kept = task(u"cg:"_s + QString::number(pid) + u':' + QString::number(listed), pid, u"Video"_s);
    auto gone = task(u"cg:"_s + QString::number(pid) + u":99999"_s, pid, u"Gone"_s);
    // Starting at 3 means the retries are already spent, so the first check reports after a single
    // delay of 0.45 seconds.
    ops().scheduleCloseVerification(ops().makeCloseVerificationTargets({ kept, gone }), 3);
    advance(0.45);
    EXPECT_EQ(
        presenter.shown, QStringList { u"Close verification failed after 3 retries. Still open: Video"_s });

    // The same target with its window really closed: the check passes without a word, even with no
    // retries left.
    desktop().closeWindow(listed);
    presenter.shown.clear();
    ops().scheduleCloseVerification(ops().makeCloseVerificationTargets({ kept }), 3);
    advance(0.45);
    EXPECT_TRUE(presenter.shown.isEmpty());
}

// Covers the two kinds of running close: a popup session turns away single and group closes with
// one message, a workspace sequence turns away a second sequence with another. A refusal must
// leave the windows and the running close's state as they were.
TEST_F(WindowOperations, CloseEntriesRefuseWhileAnotherCloseRuns)
{
    const auto pid = desktop().addApplication(u"org.example.editor"_s, u"Editor"_s).pid;
    const auto number = desktop().addWindow(pid, u"notes.txt"_s).number;
    ops().closeGuard().setPopupCloseSession(u"session"_s);
    ops().closeWindowItem(itemFor(number));
    ops().closeGroupWindows(RunningAppGroup { u"auto:e"_s, u"Editor"_s, {}, { itemFor(number) } }, false);
    EXPECT_EQ(presenter.shown, QStringList(2, CloseGuard::busySelectedOperation));
    EXPECT_NE(desktop().window(number), nullptr);

    // Only the workspace close sequence's own start refuses while a sequence runs.
    ops().closeGuard().setPopupCloseSession(std::nullopt);
    presenter.shown.clear();
    model().set(state::workspaceCloseSequenceActive, true);
    bool completed = false;
    ops().startWorkspaceCloseSequence({}, std::nullopt, true, false, std::nullopt, [&] { completed = true; });
    EXPECT_EQ(presenter.shown, QStringList { CloseGuard::busyWorkspaceSequence });
    // The refused call reports no completion, and the flag stays set because it belongs to the
    // sequence already running.
    EXPECT_FALSE(completed);
    EXPECT_TRUE(model().workspaceCloseSequenceActive());

    // The sequence flag set above still holds, so a permission change is turned down as well, this
    // time with an alert instead of a message.
    EXPECT_FALSE(ops().closeGuard().permissionChangeAllowed());
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown.front().alert.messageText, u"A window close is still in progress"_s);
}

// Renewing the id makes the running sequence stale. It must release both the active flag and the
// popup session it was started with, or later closes would stay refused; its completion is
// dropped, not called late.
TEST_F(WindowOperations, ASupersededSequenceLetsGoOfTheGuardAndItsSession)
{
    auto& a = desktop().addApplication(u"org.example.player"_s, u"Player"_s);
    auto& w = desktop().addWindow(a.pid, u"Film"_s);
    desktop().setFullScreen(w.number, true);
    ws().refreshManagedWorkspaceTasks();
    // The session is set first and its name handed to the sequence, which is how the sequence can
    // run under a session that would otherwise count as another close.
    ops().closeGuard().setPopupCloseSession(u"owner"_s);
    bool completed = false;
    ops().startWorkspaceCloseSequence(
        model().managedWorkspaceTasks(), std::nullopt, true, true, u"owner"_s, [&] { completed = true; });
    EXPECT_TRUE(model().workspaceCloseSequenceActive());

    ops().renewWorkspaceCloseSequenceID();
    EXPECT_FALSE(model().workspaceCloseSequenceActive());
    EXPECT_FALSE(ops().closeGuard().popupCloseSession());
    // Long enough for the old sequence's pending steps to come due; none of them may report
    // completion.
    advance(10);
    EXPECT_FALSE(completed);
    // A later close is not refused.
    presenter.shown.clear();
    // With no workspaces to close the sequence finishes inside the call, so the completion can be
    // checked without moving the clock.
    ops().startWorkspaceCloseSequence(
        {}, std::nullopt, false, false, std::nullopt, [&] { completed = true; });
    EXPECT_TRUE(completed);
    EXPECT_TRUE(presenter.shown.isEmpty());
}

TEST_F(WindowOperations, AFullScreenWorkspaceLeavesFullScreenAndItsWindowCloses)
{
    auto& a = desktop().addApplication(u"org.example.player"_s, u"Player"_s);
    const auto number = desktop().addWindow(a.pid, u"Film"_s).number;
    desktop().setFullScreen(number, true);
    // Another application is in front, so no close shortcut may be sent.
    const auto other = desktop().addApplication(u"org.example.mail"_s, u"Mail"_s).pid;
    ws().refreshManagedWorkspaceTasks();
    ManagedWorkspaceTask film;
    // The film's space is the only one that is not a desktop, so this loop finds exactly one; the
    // assertion below catches a list that was not refreshed.
    for (const auto& t : model().managedWorkspaceTasks())
        if (!t.isDesktopSpace)
            film = t;
    ASSERT_FALSE(film.id.isEmpty());
    bool completed = false;
    ops().startWorkspaceCloseSequence(
        { film }, std::nullopt, false, true, std::nullopt, [&] { completed = true; });
    (void)other;
    // The owner is brought forward, so the close shortcut goes to it; the window ignores it and
    // leaves full screen after the half-second watch, then its close button closes it.
    EXPECT_EQ(count(u"post hid key 13 down flags 0x100000"_s), 1);
    // Stops as soon as full screen is left, before the close button takes effect, so that the step
    // between can be checked. At most 60 steps of 0.05, three seconds, so a sequence that hangs
    // fails instead of looping for ever.
    for (int i = 0; i < 60 && desktop().window(number) && desktop().window(number)->fullScreen; ++i)
        advance(0.05);
    ASSERT_NE(desktop().window(number), nullptr);
    EXPECT_FALSE(desktop().window(number)->fullScreen);
    // Leaving full screen any earlier would mean the shortcut had not been given its half second
    // to work.
    EXPECT_GE(sim.clock.elapsed(), platform::seconds(0.5));
    for (int i = 0; i < 60 && !completed; ++i)
        advance(0.05);
    EXPECT_EQ(desktop().window(number), nullptr);
    EXPECT_TRUE(completed);
    EXPECT_FALSE(model().workspaceCloseSequenceActive());
    EXPECT_TRUE(presenter.shown.isEmpty()) << presenter.shown.join(u'|').toStdString();
}

TEST_F(WindowOperations, ShowDesktopRunsAgainOnlyOnceWhenTheMoveDoesNotTake)
{
    // The tracking reports that it moved, so the hiding has to wait for the completion it was
    // handed.
    trackingOf().showDesktopMoves = true;
    ops().hideAllWindows();
    // The completion is taken out before it runs, because running it may store a new one; clearing
    // it afterwards would lose that one. The limit of five keeps an operation that repeats without
    // end from hanging the test, and the count of two below then fails.
    for (int i = 0; i < 5 && trackingOf().pendingCompletion; ++i)
        std::exchange(trackingOf().pendingCompletion, {})();
    EXPECT_EQ(trackingOf().actions.count(u"showDesktopWorkspace"_s), 2);
    EXPECT_FALSE(trackingOf().pendingCompletion);
    // The last run found the desktop current and hid without moving again.
    EXPECT_EQ(trackingOf().actions.count(u"hideWorkspaceApplications"_s), 1);

    // Once on the desktop the second run hides.
    trackingOf().actions.clear();
    ops().hideAllWindows();
    // From here the desktop counts as already current: the completion's run asks once more, is
    // told that no move was needed, and hides.
    trackingOf().showDesktopMoves = false;
    std::exchange(trackingOf().pendingCompletion, {})();
    EXPECT_EQ(trackingOf().actions,
        (QStringList {
            u"showDesktopWorkspace"_s, u"showDesktopWorkspace"_s, u"hideWorkspaceApplications"_s }));
}

// A restart brings back only the Finder it quit: an installed one that was not running is not
// opened (on Linux the file manager stands for it and is never quit).
// The attention entry of one window brings that window forward, as its tab does; once the window
// has closed, its application stands in for it.
TEST_F(WindowOperations, AWindowsAttentionEntryActivatesThatWindow)
{
    // Two windows of one application, and the entry names the second, so bringing forward simply
    // the application or its first window would not pass.
    const auto pid = desktop()
                         .addApplication({ .bundleIdentifier = u"org.example.term"_s,
                             .name = u"Term"_s,
                             .bundlePath = u"/usr/share/applications/org.example.term.desktop"_s })
                         .pid;
    desktop().addWindow(pid, u"alpha"_s);
    const auto item = itemFor(desktop().addWindow(pid, u"delta"_s).number, u"Term"_s);
    model().set(state::runningApps, { itemFor(desktop().windowTitled(u"alpha"_s)->number, u"Term"_s), item });
    const AttentionAppItem entry { item.id, pid, item.name, {}, u"org.example.term"_s,
        AttentionAppItem::Window { item.id, u"Term"_s } };
    trackingOf().actions.clear();
    ops().activateApplicationForTask(entry);
    EXPECT_EQ(trackingOf().actions, (QStringList { u"activate "_s + item.id }));

    // Only the model's list is emptied; the window is still on the simulated desktop. Whether a
    // window has closed is thus judged by the list, and the entry then opens the application by
    // its bundle path.
    model().set(state::runningApps, {});
    trackingOf().actions.clear();
    ops().activateApplicationForTask(entry);
    EXPECT_EQ(
        trackingOf().actions, (QStringList { u"open /usr/share/applications/org.example.term.desktop"_s }));
}

// The application is installed but never added as running. The restart must still come to an end
// within a second, or it would go on counting as in progress, and the log must hold no "open"
// entry.
TEST_F(WindowOperations, AFinderRestartOpensNoFinderThatWasNotRunning)
{
    desktop().installApplication(u"/apps/files.desktop"_s,
        sim::SimApplication { .bundleIdentifier = u"com.apple.finder"_s, .name = u"Files"_s });
    ops().finderRestart().restartFinder();
    advance(1);
    EXPECT_FALSE(ops().finderRestart().isRestarting());
    EXPECT_EQ(count(u"open"_s), 0);
    for (const auto& app : desktop().workspace().runningApplications())
        EXPECT_NE(app.bundleIdentifier, u"com.apple.finder"_s);
}

// With "Hide + Minimize" each titled window is minimized and each application hidden once, which
// gives two "hide " entries for three windows. A Finder window whose title is only spaces counts
// as blank and is left alone.
TEST_F(WindowOperations, HidingFollowsTheMethodAndLeavesBlankFinderWindows)
{
    auto& finder = desktop().addApplication(u"com.apple.finder"_s, u"Finder"_s);
    const auto titled = desktop().addWindow(finder.pid, u"Documents"_s).number;
    const auto blank = desktop().addWindow(finder.pid, u"   "_s).number;
    auto& editor = desktop().addApplication(u"org.example.editor"_s, u"Editor"_s);
    const auto notes = desktop().addWindow(editor.pid, u"notes"_s).number;
    model().set(setting::hideAllUsing, u"Hide + Minimize"_s);
    ops().hideAllWindows();
    EXPECT_TRUE(desktop().window(titled)->minimized);
    EXPECT_FALSE(desktop().window(blank)->minimized);
    EXPECT_TRUE(desktop().window(notes)->minimized);
    EXPECT_EQ(count(u"hide "_s), 2);

    // Taking the log empties it, so the next counts start from zero. Hiding all applications goes
    // by application whatever the setting says: with "Minimize" chosen it still hides two and
    // minimizes none.
    desktop().takeActions();
    model().set(setting::hideAllUsing, u"Minimize"_s);
    ops().hideAllApplications();
    EXPECT_EQ(count(u"hide "_s), 2);
    EXPECT_EQ(count(u"set AXMinimized"_s), 0);
}

// Full screen is toggled on a window only after its workspace has been brought forward. A
// workspace without windows must therefore end in one refresh, with neither an attribute set nor a
// key sent, since either could hit the window in front.
TEST_F(WindowOperations, UnfullscreenActsOnlyOnTheWindowItBroughtForward)
{
    // No window on the workspace: nothing is toggled, whatever has focus.
    desktop().addDesktopSpace(u"Empty"_s);
    auto& mail = desktop().addApplication(u"org.example.mail"_s, u"Mail"_s);
    desktop().addWindow(mail.pid, u"Inbox"_s);
    ws().refreshManagedWorkspaceTasks();
    ops().unfullscreenWorkspace(workspaceNamed(u"Empty"_s));
    advance(2.0);
    EXPECT_EQ(count(u"set AXFullScreen"_s), 0);
    EXPECT_EQ(count(u"post hid key 3"_s), 0);
    EXPECT_EQ(trackingOf().refreshes().size(), 1);

    auto& player = desktop().addApplication(u"org.example.player"_s, u"Player"_s);
    const auto film = desktop().addWindow(player.pid, u"Film"_s).number;
    desktop().setFullScreen(film, true);
    ws().refreshManagedWorkspaceTasks();
    ManagedWorkspaceTask space;
    for (const auto& t : model().managedWorkspaceTasks())
        if (!t.isDesktopSpace)
            space = t;
    // Drops what the setup logged, so that the single full-screen entry counted below is the
    // operation's own.
    desktop().takeActions();
    ops().unfullscreenWorkspace(space);
    // The toggle waits for the switch to settle: still full screen after 0.75 seconds, out of it
    // after 1.0. It goes through the window's attribute, so no key is sent to whatever has focus.
    advance(0.75);
    EXPECT_TRUE(desktop().window(film)->fullScreen);
    advance(0.25);
    EXPECT_FALSE(desktop().window(film)->fullScreen);
    EXPECT_EQ(count(u"set AXFullScreen"_s), 1);
    EXPECT_EQ(count(u"post hid key 3"_s), 0);
}

// A group quit ends an ordinary application, but for the file manager it only closes the windows:
// the process stays, and its item leaves the list all the same.
TEST_F(WindowOperations, QuitTerminatesButNeverTheFileManager)
{
    // Quitting frees the simulated application: keep its number.
    const auto editor = desktop().addApplication(u"org.example.editor"_s, u"Editor"_s).pid;
    const auto notes = desktop().addWindow(editor, u"notes"_s).number;
    alerts.answer(shell::alertFirstButton);
    auto item = itemFor(notes);
    EXPECT_TRUE(ops().confirmCloseTaskGroup(item));
    EXPECT_EQ(alerts.shown.front().alert.messageText,
        u"Editor will be terminated and all windows in this group will be closed. Continue?"_s);
    EXPECT_EQ(desktop().application(editor), nullptr);

    auto& finder = desktop().addApplication(u"com.apple.finder"_s, u"Finder"_s);
    const auto docs = desktop().addWindow(finder.pid, u"Documents"_s).number;
    auto finderItem = itemFor(docs, u"Finder"_s);
    // Set by hand, since itemFor fills in only the application's name, and "Finder" as a name is
    // not what the quit should have to go by.
    finderItem.bundleIdentifier = u"com.apple.finder"_s;
    model().set(state::runningApps, TaskList { finderItem });
    ops().terminateTaskGroup(finderItem);
    EXPECT_NE(desktop().application(finder.pid), nullptr);
    EXPECT_EQ(desktop().window(docs), nullptr);
    EXPECT_TRUE(model().runningApps().isEmpty());
}

} // namespace

namespace {

// Adding trims the name, skips blanks and names already present in another case, keeps the list
// sorted and saves it. Removal ignores case but does not trim, so " Finder" removes nothing while
// "FINDER" removes "Finder".
TEST_F(WindowOperations, TheBlacklistTakesTrimmedNamesOnceAndRemovesIgnoringCase)
{
    model().set(setting::blacklist, QStringList { u"Finder"_s });
    ops().addToTaskbarBlacklist(u"  Safari \n"_s);
    EXPECT_EQ(model().blacklist(), (QStringList { u"Finder"_s, u"Safari"_s }));
    EXPECT_EQ(defaults().value(u"taskbarBlacklist"_s)->toStringList(), model().blacklist());
    EXPECT_EQ(trackingOf().refreshes().size(), 1);

    // One is a duplicate but for case, the other is empty once trimmed; both end before the save,
    // so the refresh count stays at 1.
    for (const auto& ignored : { u"safari"_s, u"   "_s })
        ops().addToTaskbarBlacklist(ignored);
    EXPECT_EQ(trackingOf().refreshes().size(), 1) << "no save, no refresh";

    ops().addToTaskbarBlacklist(u"zoom"_s);
    ops().addToTaskbarBlacklist(u"Arc"_s);
    EXPECT_EQ(model().blacklist(), (QStringList { u"Arc"_s, u"Finder"_s, u"Safari"_s, u"zoom"_s }));

    ops().removeFromTaskbarBlacklist(u" Finder"_s);
    EXPECT_TRUE(model().blacklist().contains(u"Finder"_s)) << "the name is not trimmed";
    // One refresh for each of the three names added, and one for the removal that matched nothing.
    EXPECT_EQ(trackingOf().refreshes().size(), 4) << "a removal of nothing still refreshes";
    ops().removeFromTaskbarBlacklist(u"FINDER"_s);
    EXPECT_EQ(model().blacklist(), (QStringList { u"Arc"_s, u"Safari"_s, u"zoom"_s }));
    EXPECT_EQ(defaults().value(u"taskbarBlacklist"_s)->toStringList(), model().blacklist());
}

} // namespace

namespace {

// The open windows are two of Finder's, one untitled and one titled, and one of an editor. Only
// pids and window numbers are kept, because a quit frees the simulated application and a reference
// to it would dangle.
class BulkClose : public WindowOperations {
protected:
    void SetUp() override
    {
        WindowOperations::SetUp();
        trackingOf();
        // Anything reported during the setup is dropped, so a test that expects no issues sees
        // only its own.
        trackingIssues.clear();
        finder = desktop().addApplication(u"com.apple.finder"_s, u"Finder"_s).pid;
        // Finder stays up when asked politely, which is what makes the forced quit after the
        // time-out reachable.
        desktop().application(finder)->quitsWhenAsked = false;
        // Without a title, as the window of Finder's desktop; the closes tell it from a real
        // Finder window by that.
        finderDesktop = desktop().addWindow(finder, QString()).number;
        finderWindow = desktop().addWindow(finder, u"Downloads"_s).number;
        editor = desktop().addApplication(u"org.example.editor"_s, u"Editor"_s).pid;
        notes = desktop().addWindow(editor, u"notes"_s).number;
    }
    QStringList issues() const
    {
        QStringList texts;
        for (const auto& issue : trackingIssues)
            texts.append(issue.title + u' ' + issue.message);
        return texts;
    }
    qint32 finder = 0;
    qint32 editor = 0;
    std::uint32_t finderDesktop = 0;
    std::uint32_t finderWindow = 0;
    std::uint32_t notes = 0;
};

// Without a selection of pids, every titled window is closed, Finder's included, while no
// application quits.
TEST_F(BulkClose, CloseTabsOnlyPressesTitledWindowsAfterAsking)
{
    alerts.answer(shell::alertFirstButton);
    ops().confirmBulkCloseOperation(BulkCloseScope::TabsOnly, std::nullopt);
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].alert.messageText, u"Close Tabs Only?"_s);
    EXPECT_EQ(alerts.shown[0].alert.informativeText, u"All open windows will be closed. Continue?"_s);
    EXPECT_EQ(desktop().window(notes), nullptr);
    EXPECT_EQ(desktop().window(finderWindow), nullptr);
    EXPECT_NE(desktop().window(finderDesktop), nullptr) << "the untitled desktop window is never pressed";
    EXPECT_NE(desktop().application(finder), nullptr);
}

// The guard is asked before the user is, so nobody confirms a close that would then be turned
// down.
TEST_F(BulkClose, TheConfirmationIsRefusedWhileACloseRuns)
{
    model().set(state::workspaceCloseSequenceActive, true);
    ops().confirmBulkCloseOperation(BulkCloseScope::Everything, std::nullopt);
    EXPECT_TRUE(alerts.shown.empty());
    EXPECT_EQ(presenter.shown, QStringList { CloseGuard::busyBulkConfirmation });
}

TEST_F(BulkClose, CloseEverythingAsksFinderToQuitAndForcesItOnlyAfterTheTimeOut)
{
    alerts.answer(shell::alertFirstButton);
    ops().confirmBulkCloseOperation(BulkCloseScope::Everything, std::nullopt);
    EXPECT_EQ(alerts.shown[0].alert.informativeText,
        u"All open windows will be closed. Finder will be asked to quit and then restarted. Continue?"_s);
    EXPECT_EQ(count(u"terminate "_s + QString::number(finder)), 1);
    EXPECT_EQ(count(u"force-terminate"_s), 0);
    EXPECT_EQ(desktop().window(notes), nullptr) << "the other applications' windows are closed";
    advance(4.9);
    EXPECT_EQ(count(u"force-terminate"_s), 0);
    EXPECT_NE(desktop().application(finder), nullptr);
    // Small steps over the five-second mark, from 4.9 to 5.2.
    for (int i = 0; i < 3; ++i)
        advance(0.1);
    EXPECT_EQ(count(u"force-terminate"_s), 1);
    EXPECT_EQ(desktop().application(finder), nullptr);
    // Time for the restart to finish after the forced quit; until then it would still count as
    // running.
    advance(1);
    EXPECT_FALSE(ops().finderRestart().isRestarting());
    EXPECT_TRUE(issues().isEmpty()) << issues().join(u'|').toStdString();
}

// The set of pids limits the quit to the editor. Finder is not in it, so it is neither asked to
// quit nor restarted, though the scope says everything.
TEST_F(BulkClose, QuitEverythingLeavesTheAskingToTheQuitOfTheApplications)
{
    alerts.answer(shell::alertFirstButton);
    ops().confirmBulkCloseOperation(BulkCloseScope::QuitEverything, PidSet { editor });
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].alert.messageText, u"Close selected Running Applications?"_s);
    EXPECT_EQ(desktop().application(editor), nullptr);
    EXPECT_NE(desktop().application(finder), nullptr);
    EXPECT_FALSE(ops().finderRestart().isRestarting());
}

// The running applications and their quit, as the Start Menu and the bulk close share them.
class RunningQuit : public BulkClose {
protected:
    void SetUp() override
    {
        BulkClose::SetUp();
        auto& files = desktop().addApplication(u"pcmanfm"_s, u"Files"_s);
        drawer = files.pid;
        // A window on the desktop layer marks this file manager as the process that draws the
        // desktop; its second window is an ordinary one that may be closed.
        desktop().addWindow(drawer, u"desktop"_s).layer = platform::desktopWindowLayer;
        drawerWindow = desktop().addWindow(drawer, u"Home"_s).number;
        self = desktop().addApplication(u"org.example.deze"_s, u"Deze"_s).pid;
        // Tells the workspace which process is this program, so that the list and the quits can
        // leave it out.
        static_cast<sim::SimWorkspace&>(desktop().workspace()).setOwnPid(self);
    }
    workspaces::BulkClose& bulk() { return ops().bulkClose(); }
    workspaces::StartMenuRunningApplication record(qint32 pid)
    {
        // Looks the list up anew on each call, so the application has to be running at that
        // moment. A pid that is not listed fails the test but still gives back an empty record,
        // letting the remaining checks run.
        for (const auto& app : bulk().startMenuRunningApplications())
            if (app.processIdentifier == pid)
                return app;
        ADD_FAILURE() << "not listed: " << pid;
        return {};
    }
    bool terminated(qint32 pid) { return count(u"terminate "_s + QString::number(pid)) > 0; }
    qint32 drawer = 0;
    qint32 self = 0;
    std::uint32_t drawerWindow = 0;
};

// An application without a name is listed as "Application", and an empty bundle id becomes no id
// at all. The order ignores case, since otherwise "beta" would come after "Finder"; "BETA" and
// "beta" compare equal and keep the order in which they were started.
TEST_F(RunningQuit, TheListLeavesOutThisProgramAndOthersThatAreNotRegularAndNamesEveryRecord)
{
    const auto nameless = desktop().addApplication(QString(), QString()).pid;
    const auto upper = desktop().addApplication(u"org.example.b1"_s, u"BETA"_s).pid;
    const auto lower = desktop().addApplication(u"org.example.b2"_s, u"beta"_s).pid;
    // An accessory application: running, but not of the regular kind, so it must not show up in
    // the names below.
    desktop().addApplication(sim::SimApplication { .bundleIdentifier = u"org.example.agent"_s,
        .name = u"Agent"_s,
        .activationPolicy = platform::ActivationPolicy::Accessory });
    QStringList names;
    QList<qint32> pids;
    for (const auto& app : bulk().startMenuRunningApplications()) {
        names.append(app.name);
        pids.append(app.processIdentifier);
    }
    EXPECT_EQ(names,
        (QStringList { u"Application"_s, u"BETA"_s, u"beta"_s, u"Editor"_s, u"Files"_s, u"Finder"_s }));
    EXPECT_FALSE(pids.contains(self));
    EXPECT_LT(pids.indexOf(upper), pids.indexOf(lower)) << "names equal but for case keep the system's order";
    EXPECT_EQ(record(nameless).bundleIdentifier, std::nullopt);
}

// Five records are checked and none is terminated, each for its own reason: a pid whose bundle id
// no longer matches, the file manager, the process behind the desktop, an application without a
// bundle id, and this program itself. The call still returns true, because the user confirmed it.
TEST_F(RunningQuit, TheCheckedApplicationsAreQuitButTheFileManagerAndTheDesktopOnlyLoseTheirWindows)
{
    const auto nameless = desktop().addApplication(QString(), u"Tool"_s).pid;
    // The editor's id now belongs to another application, and this program's record is passed in.
    auto reused = record(editor);
    // The pid is the editor's but the id is not, which is how a record looks when its pid has
    // passed to another application since the list was shown.
    reused.bundleIdentifier = u"org.example.gone"_s;
    const auto checked = QList { reused, record(finder), record(drawer), record(nameless),
        workspaces::StartMenuRunningApplication { self, u"Deze"_s, u"org.example.deze"_s } };
    alerts.answer(shell::alertFirstButton);
    EXPECT_TRUE(bulk().quitSelectedRunningApplications(checked, true, false));
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].alert.messageText, u"Quit selected Running Applications?"_s);
    EXPECT_EQ(alerts.shown[0].alert.informativeText,
        u"Checked applications will be quit and their windows closed. Finder windows will close while "
        "Finder's desktop process remains running. Unchecked applications will be skipped. Continue?"_s);
    EXPECT_EQ(alerts.shown[0].alert.buttons, (QStringList { u"Continue"_s, u"Cancel"_s }));
    for (const auto pid : { editor, finder, drawer, nameless, self })
        EXPECT_FALSE(terminated(pid)) << pid;
    // Skipped entirely: its windows stay open too, since they belong to an application the user
    // did not check.
    EXPECT_NE(desktop().window(notes), nullptr) << "a reused id is skipped";
    EXPECT_EQ(desktop().window(finderWindow), nullptr);
    EXPECT_NE(desktop().window(finderDesktop), nullptr);
    EXPECT_EQ(desktop().window(drawerWindow), nullptr);
    EXPECT_NE(desktop().application(drawer), nullptr);
    EXPECT_FALSE(ops().finderRestart().isRestarting());

    alerts.answer(shell::alertFirstButton);
    // A fresh record of the same pid does quit, so it was the mismatched id that held it back
    // above.
    EXPECT_TRUE(bulk().quitSelectedRunningApplications({ record(editor) }, true, false));
    EXPECT_TRUE(terminated(editor));
}

// Four calls give three alerts: the empty selection returns before asking, while the call for
// everything asks even with an empty list. Each alert is answered with its second button,
// "Cancel", and every call returns false.
TEST_F(RunningQuit, CancellingOrAnEmptyCheckChangesNothing)
{
    EXPECT_FALSE(bulk().quitSelectedRunningApplications({}, true, false));
    EXPECT_TRUE(alerts.shown.empty()) << "nothing checked asks nothing";
    alerts.answer(shell::alertFirstButton + 1);
    EXPECT_FALSE(bulk().quitSelectedRunningApplications(bulk().startMenuRunningApplications(), true, false));
    alerts.answer(shell::alertFirstButton + 1);
    EXPECT_FALSE(bulk().quitStartMenuRunningApplication(record(editor)));
    alerts.answer(shell::alertFirstButton + 1);
    EXPECT_FALSE(bulk().quitSelectedRunningApplications({}, false, true));
    ASSERT_EQ(alerts.shown.size(), 3u) << "everything asks even with an empty list";
    EXPECT_EQ(alerts.shown[2].alert.informativeText,
        u"All applications will be quit and their windows closed. Finder will be restarted, including its "
        "Desktop process. Continue?"_s);
    // The prefix has no trailing space or pid here, so a polite quit of any application would
    // count.
    EXPECT_EQ(count(u"terminate"_s), 0);
    for (const auto window : { finderWindow, drawerWindow, notes })
        EXPECT_NE(desktop().window(window), nullptr);
}

TEST_F(RunningQuit, ARowsQuitAsksByNameAndTreatsEachKindOfApplicationAsItsOwn)
{
    // The record is a function so that it is looked up when its case runs, not when the table is
    // built. A closed window of 0 stands for none to check.
    struct Case {
        const char* what;
        std::function<workspaces::StartMenuRunningApplication()> record;
        bool answer;
        bool terminates;
        std::uint32_t closedWindow;
    };
    const Case cases[] = {
        { "the desktop's process keeps running", [&] { return record(drawer); }, true, false, drawerWindow },
        { "the file manager keeps running", [&] { return record(finder); }, true, false, finderWindow },
        { "a reused id is not quit",
            [&] {
                auto r = record(editor);
                r.bundleIdentifier = u"org.example.gone"_s;
                return r;
            },
            false, false, 0 },
        { "this program is never quit",
            [&] {
                return workspaces::StartMenuRunningApplication { self, u"Deze"_s, u"org.example.deze"_s };
            },
            false, false, 0 },
        { "an application quits", [&] { return record(editor); }, true, true, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto r = c.record();
        alerts.answer(shell::alertFirstButton);
        // The alert comes up in every case, even for a record that is then not quit; with
        // "Continue" pressed, a false result can only come from that refusal.
        EXPECT_EQ(bulk().quitStartMenuRunningApplication(r), c.answer);
        EXPECT_EQ(alerts.shown.back().alert.messageText, u"Quit "_s + r.name + u'?');
        EXPECT_EQ(alerts.shown.back().alert.informativeText,
            u"This application and all of its windows will be terminated. Continue?"_s);
        EXPECT_EQ(terminated(r.processIdentifier), c.terminates);
        if (c.closedWindow) {
            EXPECT_EQ(desktop().window(c.closedWindow), nullptr);
        }
    }
    EXPECT_NE(desktop().window(finderDesktop), nullptr);
    EXPECT_NE(desktop().application(drawer), nullptr);
}

} // namespace

namespace {

// The application has two windows, and after full screen is left only the one that was full screen
// may close. Closing whichever window is in front would risk the playlist.
TEST_F(WindowOperations, WithoutStrictTargetingTheExitedWindowItselfIsClosed)
{
    auto& a = desktop().addApplication(u"org.example.player"_s, u"Player"_s);
    const auto other = desktop().addWindow(a.pid, u"Playlist"_s).number;
    const auto number = desktop().addWindow(a.pid, u"Film"_s).number;
    desktop().setFullScreen(number, true);
    ws().refreshManagedWorkspaceTasks();
    ManagedWorkspaceTask film;
    for (const auto& t : model().managedWorkspaceTasks())
        if (!t.isDesktopSpace)
            film = t;
    bool completed = false;
    ops().closeWorkspace(film);
    // A second sequence while the first is running: it is refused, so its completion must still be
    // uncalled at the end of the test.
    ops().startWorkspaceCloseSequence(
        {}, std::nullopt, false, false, std::nullopt, [&] { completed = true; });
    EXPECT_EQ(presenter.shown, QStringList { CloseGuard::busyWorkspaceSequence });
    presenter.shown.clear();
    for (int i = 0; i < 100 && desktop().window(number); ++i)
        advance(0.05);
    EXPECT_EQ(desktop().window(number), nullptr);
    EXPECT_NE(desktop().window(other), nullptr);
    // The window goes before the sequence has ended; up to two more seconds let it check the
    // result and release the guard.
    for (int i = 0; i < 40 && model().workspaceCloseSequenceActive(); ++i)
        advance(0.05);
    EXPECT_FALSE(model().workspaceCloseSequenceActive());
    EXPECT_TRUE(presenter.shown.isEmpty()) << presenter.shown.join(u'|').toStdString();
    EXPECT_FALSE(completed);
}

// Show Desktop on a desktop without a mode of its own for it: the key minimizes the windows on
// screen, and the next press gives back exactly those, never a window the user minimized himself.
TEST_F(WindowOperations, ShowDesktopWithoutTheDesktopsOwnModeRestoresExactlyWhatItMinimized)
{
    desktop().showsDesktopItself = false;
    const auto pid = desktop().addApplication(u"org.example.editor"_s, u"Editor"_s).pid;
    const auto one = desktop().addWindow(pid, u"one"_s).number;
    const auto two = desktop().addWindow(pid, u"two"_s).number;
    const auto mine = desktop().addWindow(pid, u"mine"_s).number;
    // Minimized before the key is ever pressed, so it must stay down through each restore.
    desktop().setMinimized(mine, true);
    // Reads the windows in a fixed order, so the text does not depend on how they are stacked.
    const auto minimized = [&] {
        QStringList titles;
        for (const auto number : { one, two, mine })
            if (desktop().window(number)->minimized)
                titles.append(desktop().window(number)->title);
        return titles.join(u' ');
    };
    const auto press = [&] {
        ops().performOnDesktopSpace();
        return minimized();
    };
    EXPECT_EQ(press(), u"one two mine"_s);
    EXPECT_EQ(press(), u"mine"_s);
    // The window opened last was in front before the press; restoring in the wrong order would
    // leave another one there.
    EXPECT_EQ(desktop().stacking().front().number, two) << "the stacking comes back as it was";

    // A window brought back meanwhile goes with the rest, and they all come back together.
    EXPECT_EQ(press(), u"one two mine"_s);
    // Focusing brings the window back, so the next press has something to minimize. It must add
    // that window to the ones still remembered, or the press after it would give back "one" alone
    // and leave "two" minimized.
    desktop().focusWindow(one);
    EXPECT_EQ(minimized(), u"two mine"_s);
    EXPECT_EQ(press(), u"one two mine"_s);
    EXPECT_EQ(press(), u"mine"_s);

    // Where the desktop has its own mode, the key only switches it.
    desktop().showsDesktopItself = true;
    // The titles stay the same from here on, because no window is minimized: only the desktop's
    // own state turns on and off.
    EXPECT_EQ(press(), u"mine"_s);
    EXPECT_TRUE(desktop().showingDesktop());
    EXPECT_EQ(press(), u"mine"_s);
    EXPECT_FALSE(desktop().showingDesktop());
}

// From a full-screen space the action first goes to the desktop and runs 0.35 seconds later:
// nothing at 0.34, then the activation at 0.35. Acting earlier would hit the space that is being
// left.
TEST_F(WindowOperations, DesktopActionsDetourThroughTheDesktopWorkspace)
{
    auto& a = desktop().addApplication(u"org.example.player"_s, u"Player"_s);
    const auto number = desktop().addWindow(a.pid, u"Film"_s).number;
    desktop().setFullScreen(number, true);
    ws().refreshManagedWorkspaceTasks();
    ASSERT_TRUE(ws().isCurrentWorkspaceNonDesktop());
    ops().activateRunningAppItem(task(u"ax:1:x"_s, 1), false);
    EXPECT_TRUE(trackingOf().actions.isEmpty());
    advance(0.34);
    EXPECT_TRUE(trackingOf().actions.isEmpty());
    advance(0.01);
    EXPECT_EQ(trackingOf().actions, QStringList { u"activate ax:1:x minimize"_s });

    // In the "separate" behaviour a task activates at once; Show Desktop still detours.
    model().set(setting::workspaceTaskbarBehavior, u"separate"_s);
    // The first part has moved to the desktop, so the film's space is made current again, and the
    // refresh lets the model know.
    desktop().switchToSpace(desktop().window(number)->space);
    ws().refreshManagedWorkspaceTasks();
    trackingOf().actions.clear();
    ops().activateRunningAppItem(task(u"ax:1:y"_s, 1), true);
    EXPECT_EQ(trackingOf().actions, QStringList { u"activate ax:1:y"_s });
    desktop().takeActions();
    ops().performOnDesktopSpace();
    EXPECT_EQ(count(u"post hid key 103"_s), 0);
    advance(0.35);
    EXPECT_EQ(count(u"post hid key 103"_s), 2);
}

} // namespace

namespace {

// Windows are handled one at a time: the easy one is pressed and found gone at the first check,
// and only then is the hard one pressed. A window that stays is pressed again after 11 checks of
// 0.15 seconds, 1.65 in all, up to four times. That gives 1 + 4 = 5 presses.
TEST_F(WindowOperations, APopupSelectionPressesWatchesAndPressesAgainThenReportsOnce)
{
    const auto pid = desktop().addApplication(u"org.example.editor"_s, u"Editor"_s).pid;
    const auto easy = desktop().addWindow(pid, u"easy"_s).number;
    auto& hard = desktop().addWindow(pid, u"hard"_s);
    hard.ignoresClose = true;
    const auto easyItem = itemFor(easy);
    const auto hardItem = itemFor(hard.number);
    model().set(state::runningApps, TaskList { easyItem, hardItem });
    // The easy window is passed in twice but pressed only once. The result is a function that
    // starts the work, and it is empty when the selection is refused.
    auto start = ops().closeSelectedPopupWindows({ easyItem, hardItem, easyItem });
    ASSERT_TRUE(start);
    EXPECT_FALSE(ops().isCloseOperationRunning()) << "preparing changes nothing";
    start();
    EXPECT_TRUE(ops().isCloseOperationRunning());
    EXPECT_TRUE(model().popupCloseSessionActive()) << "permission changes wait for it";
    EXPECT_EQ(count(u"AXPress"_s), 1);
    EXPECT_EQ(desktop().window(easy), nullptr);

    // A second selection is refused while this one runs.
    EXPECT_FALSE(ops().closeSelectedPopupWindows({ hardItem }));
    EXPECT_EQ(presenter.shown, QStringList { CloseGuard::busyPreparingSelection });
    presenter.shown.clear();

    advance(0.15); // the easy window is gone; the hard one is pressed at once
    EXPECT_EQ(count(u"AXPress"_s), 2);
    for (int press = 3; press <= 5; ++press) {
        for (int check = 0; check < 11; ++check)
            advance(0.15);
        EXPECT_EQ(count(u"AXPress"_s), press) << "press " << press;
    }
    EXPECT_TRUE(ops().isCloseOperationRunning());
    // After the fourth press the hard window gets the same 11 checks; then the operation gives up,
    // frees the guard and reports.
    for (int check = 0; check < 11; ++check)
        advance(0.15);
    EXPECT_EQ(count(u"AXPress"_s), 5) << "four presses of the hard window at most";
    EXPECT_FALSE(ops().isCloseOperationRunning());
    EXPECT_FALSE(model().popupCloseSessionActive());
    EXPECT_EQ(presenter.shown, QStringList { u"hard: the selected window remained open (AX 0)."_s });
    // The closed window has left the model's list, while the one that stayed open is kept.
    ASSERT_EQ(model().runningApps().size(), 1);
    EXPECT_EQ(model().runningApps().first().id, hardItem.id);
}

// Both selections are prepared while nothing runs, so both are accepted; the guard has to be asked
// again at the start. The second is refused there and must not replace the session of the first,
// which would otherwise lose its hold on the guard.
TEST_F(WindowOperations, APreparedSelectionIsNotStartedWhileAnotherRuns)
{
    const auto pid = desktop().addApplication(u"org.example.editor"_s, u"Editor"_s).pid;
    auto& w = desktop().addWindow(pid, u"doc"_s);
    w.ignoresClose = true;
    auto first = ops().closeSelectedPopupWindows({ itemFor(w.number) });
    auto second = ops().closeSelectedPopupWindows({ itemFor(w.number) });
    first();
    const auto running = ops().closeGuard().popupCloseSession();
    second();
    EXPECT_EQ(presenter.shown, QStringList { CloseGuard::busyStartingSelection });
    EXPECT_EQ(ops().closeGuard().popupCloseSession(), running);
}

} // namespace

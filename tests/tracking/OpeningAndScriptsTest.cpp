/*
 * Runs the opening of applications, favorites, local icons and the AppleScript helpers against a
 * simulated desktop and script engine. What the code did is read back from a text log of desktop
 * actions, from the shown alerts and from the list of scripts. Delayed steps come due when a test
 * moves the clock with advance(). Scripts can be held, so the queue tests hold first, call, wait
 * until one is running and then release; a held script that blocks the calling thread needs
 * another thread to release it.
 */
#include "TrackingFixture.h"

#include "support/ScriptedAlerts.h"
#include "tracking/utilities/Periphery.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

using namespace Qt::StringLiterals;

namespace deze::test {
namespace {

class OpeningTest : public TrackingFixture {
protected:
    tracking::Periphery& periphery() { return tracking().periphery(); }
    // Reads the log without emptying it, so earlier actions go on counting until takeActions()
    // clears them. Matching by prefix lets "activate" find an activation of whatever process.
    QStringList actionsMatching(const QString& prefix)
    {
        QStringList out;
        for (const auto& a : desktop().actions())
            if (a.startsWith(prefix))
                out.append(a);
        return out;
    }
    // Pumps queued calls until `done` holds (the script queues answer from their own thread).
    template<typename F> bool pumpUntil(F done)
    {
        // The wait is bounded: 2000 rounds of up to about 5 ms of events plus 1 ms of sleep give
        // up after roughly 12 seconds instead of hanging. done is asked again after the loop, so
        // it must be harmless to repeat.
        for (int i = 0; i < 2000 && !done(); ++i) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QThread::msleep(1);
        }
        return done();
    }
};

TEST_F(OpeningTest, OpeningAnApplicationActivatesItAfterATenthOfASecond)
{
    desktop().installApplication(u"/apps/org.example.editor.desktop"_s,
        sim::SimApplication { .bundleIdentifier = u"org.example.editor"_s, .name = u"Editor"_s });
    tracking().periphery().opening.openApplicationWithBundleIdentifier(u"org.example.editor"_s);
    ASSERT_EQ(actionsMatching(u"open-application"_s),
        QStringList { u"open-application /apps/org.example.editor.desktop"_s });
    // value(0) yields a default entry when nothing runs, so an empty list ends at the check below
    // and not in an access out of range.
    const auto pid = platform().workspace.runningApplications(u"org.example.editor"_s).value(0).pid;
    ASSERT_NE(pid, 0);
    // 0.09 s lies just before the tenth of a second and 0.09 + 0.02 = 0.11 s just after it, which
    // pins the delay from both sides.
    advance(0.09);
    EXPECT_TRUE(actionsMatching(u"activate %1 all-windows"_s.arg(pid)).isEmpty());
    advance(0.02);
    EXPECT_EQ(actionsMatching(u"activate %1 all-windows"_s.arg(pid)).size(), 1);
}

TEST_F(OpeningTest, ABundleWithoutIdentifierIsOpenedButNotActivatedLater)
{
    desktop().installApplication(
        u"/apps/plain"_s, sim::SimApplication { .bundleIdentifier = {}, .name = u"Plain"_s });
    tracking().openApplicationAtURL(u"/apps/plain"_s, std::nullopt);
    // Empties the log after the open itself, so the full second that follows would show just a
    // late activation.
    desktop().takeActions();
    advance(1);
    EXPECT_TRUE(actionsMatching(u"activate"_s).isEmpty());
}

// However an open is asked for (the Start Menu, a launcher, a status button), its failure is told
// once, with what went wrong.
TEST_F(OpeningTest, AnOpenThatFailsIsToldWithItsReason)
{
    desktop().workspace().failingOpens[u"/apps/broken.desktop"_s] = platform::OpenError::ProgramNotFound;
    tracking().openApplicationAtURL(u"/apps/broken.desktop"_s, u"broken"_s);
    // The second request bypasses tracking and asks the workspace directly. Both failures are
    // told, one alert each, which makes two.
    platform().workspace.openApplication(u"/apps/broken.desktop"_s, {});
    EXPECT_TRUE(alerts.shown.empty()) << "told on a later turn, not inside the call";
    advance(0.2);
    ASSERT_EQ(alerts.shown.size(), 2u);
    const shell::Alert& alert = alerts.shown.front().alert;
    EXPECT_EQ(alert.messageText, u"Unable to Open “broken”"_s);
    EXPECT_EQ(alert.informativeText, u"The program “broken” was not found."_s);
    EXPECT_EQ(alert.style, shell::AlertStyle::Warning);

    desktop().installApplication(u"/apps/fine.desktop"_s,
        sim::SimApplication { .bundleIdentifier = u"org.example.fine"_s, .name = u"Fine"_s });
    tracking().openApplicationAtURL(u"/apps/fine.desktop"_s, std::nullopt);
    advance(0.2);
    EXPECT_EQ(alerts.shown.size(), 2u) << "an open that works tells nothing";
}

TEST_F(OpeningTest, RaisingTheFocusedWindowNeedsOne)
{
    auto& empty = app(u"Empty"_s);
    tracking().raiseFocusedWindowOfApplication(empty.bundleIdentifier);
    EXPECT_TRUE(actionsMatching(u"activate"_s).isEmpty());
    auto& busy = app(u"Busy"_s, { u"Doc"_s });
    // A minimized window makes raising a matter of three steps: activate the application, take the
    // window out of the minimized state and raise it.
    desktop().setMinimized(desktop().windowTitled(u"Doc"_s)->number, true);
    desktop().takeActions();
    tracking().raiseFocusedWindowOfApplication(busy.bundleIdentifier);
    EXPECT_EQ(actionsMatching(u"activate"_s).size(), 1);
    EXPECT_FALSE(actionsMatching(u"set AXMinimized"_s).isEmpty());
    EXPECT_FALSE(actionsMatching(u"AXRaise"_s).isEmpty());
}

TEST_F(OpeningTest, SheetsAndFullScreenTests)
{
    auto& a = app(u"Sheets"_s, { u"Main"_s, u"Other"_s });
    auto* main = desktop().windowTitled(u"Main"_s);
    auto* other = desktop().windowTitled(u"Other"_s);
    const auto mainElement = platform::AXElement(platform::AXElement::Kind::Window, main->pid, main->number);
    const auto otherElement
        = platform::AXElement(platform::AXElement::Kind::Window, other->pid, other->number);
    EXPECT_FALSE(tracking().periphery().opening.axWindowHasSheet(mainElement));
    desktop().addSheet(main->number, u"Save"_s);
    EXPECT_TRUE(tracking().periphery().opening.axWindowHasSheet(mainElement));

    EXPECT_TRUE(
        tracking().periphery().opening.isSameNonFullScreenWindow(mainElement, mainElement, std::nullopt));
    EXPECT_FALSE(
        tracking().periphery().opening.isSameNonFullScreenWindow(otherElement, mainElement, std::nullopt));
    // The elements differ, but the window number passed in is that of the first element, and that
    // match is enough.
    EXPECT_TRUE(
        tracking().periphery().opening.isSameNonFullScreenWindow(otherElement, mainElement, other->number));
    // Full screen outranks identity: even a window compared with itself no longer passes.
    desktop().setFullScreen(main->number, true);
    EXPECT_FALSE(
        tracking().periphery().opening.isSameNonFullScreenWindow(mainElement, mainElement, std::nullopt));
    // Unreadable full-screen state counts as full screen.
    a.ax.attributeErrors.insert(platform::ax::FullScreen, platform::AXError::CannotComplete);
    EXPECT_FALSE(
        tracking().periphery().opening.isSameNonFullScreenWindow(otherElement, otherElement, std::nullopt));
}

TEST_F(OpeningTest, GroupsBecomeOneFavoriteEach)
{
    model().set(setting::startFavorites, QList<StartFavorite> {});
    RunningAppItem item;
    item.bundleIdentifier = u"org.example.mail"_s;
    RunningAppGroup group { .id = u"auto:1"_s,
        .appName = u"Mail"_s,
        .icon = {},
        .windows = { item },
        .isCustom = false,
        .customIconGlyph = {} };
    tracking().periphery().opening.addGroupToFavorites(group);
    // The same group again changes nothing, because its id app:org.example.mail is already in the
    // list.
    tracking().periphery().opening.addGroupToFavorites(group);
    RunningAppGroup empty { .id = u"auto:2"_s,
        .appName = u"Notes"_s,
        .icon = {},
        .windows = {},
        .isCustom = false,
        .customIconGlyph = {} };
    // A group without windows offers no bundle identifier, so the favorite is built from the
    // application name and gets the id app:Notes.
    tracking().periphery().opening.addGroupToFavorites(empty);
    RunningAppGroup custom = empty;
    custom.isCustom = true;
    custom.appName = u"Mine"_s;
    // Custom groups are not turned into favorites, so the list stays at two entries.
    tracking().periphery().opening.addGroupToFavorites(custom);
    const auto favorites = model().startFavorites();
    ASSERT_EQ(favorites.size(), 2);
    EXPECT_EQ(favorites[0].id, u"app:org.example.mail"_s);
    EXPECT_EQ(favorites[0].bundleIdentifier, u"org.example.mail"_s);
    EXPECT_EQ(favorites[1].id, u"app:Notes"_s);
    EXPECT_EQ(favorites[1].value, u"Notes"_s);
    EXPECT_FALSE(favorites[1].bundleIdentifier);
    EXPECT_EQ(favorites[1].order, 1);
}

TEST_F(OpeningTest, LocalIconsAreRemovedWithTheirFilesOnly)
{
    const QString folder = periphery().opening.localNoExportFolderURL();
    QDir().mkpath(folder);
    QFile(folder + u"/a.png"_s).open(QIODevice::WriteOnly);
    QFile outside(home.path() + u"/keep.png"_s);
    outside.open(QIODevice::WriteOnly);
    model().set(setting::quicklyLaunchLocalIcons,
        StringMap { { u"a"_s, u"a.png"_s }, { u"b"_s, u"../../../keep.png"_s } });
    // Entry b leads out of the icon folder through its ".." parts. Both entries leave the setting,
    // but files are deleted only inside the folder, so keep.png stays.
    tracking().periphery().opening.removeAllQuicklyLaunchLocalIcons();
    EXPECT_TRUE(model().quicklyLaunchLocalIcons().isEmpty());
    EXPECT_FALSE(QFile::exists(folder + u"/a.png"_s));
    EXPECT_TRUE(QFile::exists(home.path() + u"/keep.png"_s));
}

// --- scripts -------------------------------------------------------------------------------------

TEST_F(OpeningTest, ScriptTextsEscapeTheirValuesAndRejectOddIdentifiers)
{
    using tracking::ScriptActions;
    // Only the first script line gets the indent; the rest is inserted as written, which is why
    // "activate" stands at the margin.
    EXPECT_EQ(ScriptActions::applicationScriptText(u"com.apple.TextEdit"_s, u"make new document\nactivate"_s),
        u"tell application id \"com.apple.TextEdit\"\n    make new document\nactivate\nend tell"_s);
    // The identifier goes into the script between quotes, so one that contains quotes and spaces
    // is refused with an empty result and not escaped.
    EXPECT_FALSE(ScriptActions::applicationScriptText(u"x\" to do shell script \"rm"_s, u"activate"_s));
    EXPECT_FALSE(ScriptActions::applicationScriptText(u""_s, u"activate"_s));
    EXPECT_TRUE(ScriptActions::applicationScriptText(u"org.gnome.Text_Editor-2"_s, u"activate"_s));
    // Quote and backslash each gain a backslash: a"b\c becomes a\"b\\c.
    EXPECT_EQ(ScriptActions::escapedForScript(u"a\"b\\c"_s), u"a\\\"b\\\\c"_s);
    EXPECT_TRUE(ScriptActions::newFinderTabScript(u"/tmp/x\"y"_s).contains(u"POSIX file \"/tmp/x\\\"y\""_s));
}

TEST_F(OpeningTest, ScriptsRunOnTheMainThreadUnlessMethodTwoIsOn)
{
    tracking().periphery().scripts.runAppleScriptForApplication(u"org.example.app"_s, u"make new window"_s);
    ASSERT_EQ(sim.scripting.scripts().size(), 1);
    EXPECT_EQ(sim.scripting.scripts()[0].target, u"org.example.app"_s);

    // The optimisation switch wins over method two.
    model().set(setting::expertHeavyLoadMethodTwo, true);
    model().set(setting::expertOptimizeHeavyLoads, true);
    sim.scripting.hold();
    // The script is held before the call, and with both switches on the call waits for it on this
    // thread. Only another thread can therefore release it; without the releaser the call would
    // never return.
    std::thread releaser([this] {
        while (sim.scripting.running() == 0)
            std::this_thread::yield();
        sim.scripting.release();
    });
    tracking().periphery().scripts.runAppleScriptForApplication(u"org.example.app"_s, u"make new window"_s);
    releaser.join();
    // The second script is already counted without any event pumping, which shows that it ran
    // inside the call.
    EXPECT_EQ(sim.scripting.scripts().size(), 2);
}

TEST_F(OpeningTest, TheScriptQueueRunsOneScriptAtATimeWithoutBlocking)
{
    model().set(setting::expertHeavyLoadMethodTwo, true);
    sim.scripting.hold();
    tracking().periphery().scripts.runAppleScriptForApplication(u"org.example.one"_s, u"make new window"_s);
    tracking().periphery().scripts.runAppleScriptForApplication(u"org.example.two"_s, u"make new window"_s);
    // The caller returned while the first script hangs; the second waits behind it.
    ASSERT_TRUE(pumpUntil([this] { return sim.scripting.running() == 1; }));
    // Only the first script has started, as the queue passes the second on after the first is
    // finished.
    EXPECT_EQ(sim.scripting.scripts().size(), 1);
    sim.scripting.release();
    // Waits for the queue threads, so the list of scripts is complete when it is read.
    periphery().scripts.waitForQueues();
    ASSERT_EQ(sim.scripting.scripts().size(), 2);
    EXPECT_EQ(sim.scripting.scripts()[1].target, u"org.example.two"_s);
}

TEST_F(OpeningTest, OneTrashCheckAtATime)
{
    sim.scripting.answer(
        tracking::ScriptActions::trashCountScript, { .succeeded = true, .output = u"3"_s, .error = {} });
    sim.scripting.hold();
    tracking().periphery().scripts.checkTrashContents();
    // The second check falls away while the first is still under way, so a single script is run in
    // total.
    tracking().periphery().scripts.checkTrashContents();
    ASSERT_TRUE(pumpUntil([this] { return sim.scripting.running() == 1; }));
    EXPECT_FALSE(model().trashHasContents());
    sim.scripting.release();
    // The answer reaches the model through the event loop, so it takes pumping and not just the
    // release.
    ASSERT_TRUE(pumpUntil([this] { return model().trashHasContents(); }));
    periphery().scripts.waitForQueues();
    EXPECT_EQ(sim.scripting.scripts().size(), 1);
    EXPECT_FALSE(periphery().scripts.trashCheckInFlight());

    // A failed count leaves the state alone; with the expert switch stored false it runs at once.
    model().set(setting::expertSMDontWaitOnTrash, false);
    sim.scripting.answer(
        tracking::ScriptActions::trashCountScript, { .succeeded = false, .output = {}, .error = u"-1743"_s });
    tracking().periphery().scripts.checkTrashContents();
    EXPECT_EQ(sim.scripting.scripts().size(), 2);
    EXPECT_TRUE(model().trashHasContents());
    sim.scripting.answer(
        tracking::ScriptActions::trashCountScript, { .succeeded = true, .output = u"0"_s, .error = {} });
    // A readable count decides the state: 3 set it above, 0 clears it here.
    tracking().periphery().scripts.checkTrashContents();
    EXPECT_FALSE(model().trashHasContents());
}

TEST_F(OpeningTest, EmptyingTheTrashAsksFirstAndLooksAgainOnceEmptied)
{
    model().set(setting::expertSMDontWaitOnTrash, false);
    model().set(state::trashHasContents, true);
    alerts.answer(shell::alertSecondButton);
    tracking().periphery().scripts.confirmAndEmptyTrash();
    ASSERT_EQ(alerts.shown.size(), 1);
    EXPECT_EQ(alerts.shown[0].alert.messageText, u"Empty Trash?"_s);
    EXPECT_EQ(alerts.shown[0].alert.buttons, (QStringList { u"Empty Trash"_s, u"Cancel"_s }));
    EXPECT_TRUE(sim.scripting.scripts().isEmpty());
    EXPECT_TRUE(model().trashHasContents());
    // Set before the confirmation, because the count runs inside the same call, right after the
    // emptying.
    sim.scripting.answer(
        tracking::ScriptActions::trashCountScript, { .succeeded = true, .output = u"0"_s, .error = {} });
    alerts.answer(shell::alertFirstButton);
    tracking().periphery().scripts.confirmAndEmptyTrash();
    ASSERT_EQ(sim.scripting.scripts().size(), 2);
    EXPECT_EQ(sim.scripting.scripts()[0].text, tracking::ScriptActions::emptyTrashScript);
    EXPECT_EQ(sim.scripting.scripts()[1].text, tracking::ScriptActions::trashCountScript);
    EXPECT_FALSE(model().trashHasContents()) << "the icon shows the emptied Trash";
}

TEST_F(OpeningTest, TrashFolderInfoAndSearch)
{
    auto& finder = desktop().addApplication(u"com.apple.finder"_s, u"Finder"_s);
    tracking().periphery().scripts.openTrashFolder();
    EXPECT_EQ(actionsMatching(u"open-url"_s),
        QStringList { u"open-url "_s + QUrl::fromLocalFile(sim.scripting.trashFolder()).toString() });
    advance(0.06);
    EXPECT_EQ(actionsMatching(u"activate %1"_s.arg(finder.pid)).size(), 1);

    tracking().periphery().scripts.showTrashInfoWindow();
    EXPECT_EQ(sim.scripting.scripts().back().text, tracking::ScriptActions::trashInfoScript);

    // Lets activations still pending from the info window run out before the log is emptied;
    // otherwise they could be taken for effects of the search.
    advance(1);
    desktop().takeActions();
    // The text is trimmed first: blanks and line breaks alone leave nothing to search for, so
    // neither a search nor an activation follows.
    tracking().periphery().scripts.searchInFinder(u" \n  "_s);
    advance(1);
    EXPECT_TRUE(sim.scripting.requests().isEmpty());
    EXPECT_TRUE(actionsMatching(u"activate"_s).isEmpty());
    tracking().periphery().scripts.searchInFinder(u"  report \n"_s);
    EXPECT_EQ(sim.scripting.requests(), QStringList { u"search:report"_s });
}

} // namespace
} // namespace deze::test

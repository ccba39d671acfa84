/*
 * Tests how the window scanner turns an application's windows into tasks: which windows count, how
 * ids are built, when cached tasks answer, and how background reads come in. A scan depends on
 * what earlier scans left behind, so the usual course is to scan once, change the simulated
 * desktop, and scan again; the order of the scans is part of each test. Some tests call the
 * scanner for a single process, others go through the fixture's refresh up to the published list.
 * Under method two a scan queues a job, runJobs() carries it out, and advancing the clock delivers
 * the answer.
 */
#include "TrackingFixture.h"
#include "tracking/accessibility/ApplicationObservers.h"
#include "tracking/accessibility/WindowScanner.h"

#include <functional>

using namespace deze;
using namespace deze::test;

namespace {

using WindowScanTest = TrackingFixture;

TEST_F(WindowScanTest, UntitledWindowsAreSkippedUnlessTheyAreAllThereIs)
{
    // The window in the middle has no title. app() adds the titles from last to first, so the scan
    // meets them in the order written here.
    auto& a = app(QStringLiteral("Editor"), { QStringLiteral("A"), QString(), QStringLiteral("B") });
    const auto items = tracking().windowScanner().scanApplicationWindows(running(a.pid), false, false);
    EXPECT_EQ(titles(items), (QStringList { QStringLiteral("A"), QStringLiteral("B") }));
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items.at(0).windowIndex, 0);
    // The index is the place among all the application's windows, skipped ones included, so "B"
    // has 2 and not 1.
    EXPECT_EQ(items.at(1).windowIndex, 2);
    EXPECT_TRUE(items.at(0).id.startsWith(QStringLiteral("ax:%1:hash:").arg(a.pid)));
    EXPECT_EQ(items.at(0).appName, QStringLiteral("Editor"));

    auto& lone = app(QStringLiteral("Lone"));
    // With no titled window to show, an untitled one stands in and takes the application's name.
    // At 80 by 60 it is large enough for that; the 50 by 50 window below is not.
    desktop().addWindow(lone.pid, QString(), { 0, 0, 80, 60 });
    EXPECT_EQ(titles(tracking().windowScanner().scanApplicationWindows(running(lone.pid), false, false)),
        QStringList { QStringLiteral("Lone") });

    auto& tiny = app(QStringLiteral("Tiny"));
    desktop().addWindow(tiny.pid, QString(), { 0, 0, 50, 50 });
    EXPECT_TRUE(tracking().windowScanner().scanApplicationWindows(running(tiny.pid), false, false).isEmpty());
}

// A window's task id is kept from scan to scan while what it is made of stands; a new identifier,
// or window numbers becoming the application's identities, gives the new id at the next scan.
TEST_F(WindowScanTest, ATaskIDFollowsWhatTheWindowsIdentityIsMadeOf)
{
    auto& a = app(QStringLiteral("Editor"), { QStringLiteral("A") });
    auto* window = desktop().windowTitled(QStringLiteral("A"));
    // Gives an empty string unless exactly one task was found, which matches none of the expected
    // ids, so a lost or doubled task fails too.
    const auto scannedID = [&] {
        const auto items = tracking().windowScanner().scanApplicationWindows(running(a.pid), false, false);
        return items.size() == 1 ? items.first().id : QString();
    };
    const auto alternate = [&](bool on) {
        model().set(setting::alternateAXIdentifierApps, on ? QStringList { a.bundleIdentifier } : QStringList {});
    };
    const QString prefix = QStringLiteral("ax:%1:").arg(a.pid);
    const QString first = scannedID();
    ASSERT_TRUE(first.startsWith(prefix + QStringLiteral("hash:"))) << first.toStdString();
    EXPECT_EQ(scannedID(), first);

    struct Step {
        const char* change;
        std::function<void()> apply;
        QString id;
    };
    // The steps build on each other and run in this order. An identifier goes between the process
    // part and the rest: for a process 7, "ax:7:hash:H" becomes "ax:7:identifier:doc-1:hash:H". A
    // window number replaces everything after the process, even though doc-2 is still set at that
    // point. Undoing both must bring back the very first id, so nothing of the changes in between
    // may stick.
    const Step steps[] = {
        { "an identifier given", [&] { window->identifier = QStringLiteral("doc-1"); },
            prefix + QStringLiteral("identifier:doc-1:") + first.mid(prefix.size()) },
        { "another identifier", [&] { window->identifier = QStringLiteral("doc-2"); },
            prefix + QStringLiteral("identifier:doc-2:") + first.mid(prefix.size()) },
        { "window numbers as identities", [&] { alternate(true); },
            prefix + QStringLiteral("cgwindow:%1").arg(window->number) },
        { "back to the element and no identifier",
            [&] {
                alternate(false);
                window->identifier.reset();
            },
            first },
    };
    for (const auto& step : steps) {
        step.apply();
        // The first scan after a change must already give the new id, and the second must not
        // alter it again.
        EXPECT_EQ(scannedID(), step.id) << step.change;
        EXPECT_EQ(scannedID(), step.id) << step.change << ", scanned again";
    }
}

TEST_F(WindowScanTest, UnchangedSnapshotAnswersFromTheCacheUntilTheApplicationTurnsActive)
{
    auto& a = app(QStringLiteral("Mail"), { QStringLiteral("Inbox"), QStringLiteral("Draft") });
    auto& other = app(QStringLiteral("Other"), { QStringLiteral("X") });
    // Puts the focus elsewhere, since only an inactive application is answered without looking at
    // its titles.
    desktop().focusWindow(desktop().windowTitled(QStringLiteral("X"))->number);
    (void)other;
    // Fills the cache. The last argument allows a scan to answer from it when the application's
    // snapshot is unchanged.
    tracking().windowScanner().scanApplicationWindows(running(a.pid), false, true);

    // The rename alone leaves the snapshot equal, so the scan that may use the cache still says
    // "Draft", while the next one, not allowed to, reads "Sent".
    desktop().setTitle(desktop().windowTitled(QStringLiteral("Draft"))->number, QStringLiteral("Sent"));
    EXPECT_EQ(titles(tracking().windowScanner().scanApplicationWindows(running(a.pid), false, true)),
        (QStringList { QStringLiteral("Inbox"), QStringLiteral("Draft") }))
        << "titles of an inactive application are not part of the snapshot";
    EXPECT_EQ(titles(tracking().windowScanner().scanApplicationWindows(running(a.pid), false, false)),
        (QStringList { QStringLiteral("Inbox"), QStringLiteral("Sent") }));

    // Renames again before the activation. The last scan may use the cache too, yet has to find
    // the new title, because the application is now the active one.
    desktop().setTitle(desktop().windowTitled(QStringLiteral("Sent"))->number, QStringLiteral("Archived"));
    desktop().activateApplication(a.pid);
    const auto items = tracking().windowScanner().scanApplicationWindows(running(a.pid), false, true);
    EXPECT_TRUE(titles(items).contains(QStringLiteral("Archived")));
}

TEST_F(WindowScanTest, LeftoverWindowOfAClosingApplicationShowsNoTasksUntilTheNextRealChange)
{
    auto& a = app(
        QStringLiteral("Viewer"), { QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three") });
    // A scan with real windows comes first, so the application is known to have had tasks before
    // they all close.
    ASSERT_EQ(tracking().windowScanner().scanApplicationWindows(running(a.pid), false, false).size(), 3);

    for (auto* window : desktop().windowsOf(a.pid))
        desktop().closeWindow(window->number);
    // What remains is untitled, has no close button and sits on another layer than normal windows.
    // It must not become a task under the application's name, as the lone untitled window in the
    // first test does.
    auto& leftover = desktop().addWindow(a.pid, QString());
    leftover.hasCloseButton = false;
    leftover.layer = 20;
    EXPECT_TRUE(tracking().windowScanner().scanApplicationWindows(running(a.pid), false, false).isEmpty());
    // The process is noted in the model, and the scan after this must come out empty again with
    // the note in place.
    EXPECT_TRUE(model().closeArtifactSuppressionPIDs().contains(a.pid));
    EXPECT_TRUE(tracking().windowScanner().scanApplicationWindows(running(a.pid), false, false).isEmpty())
        << "still the leftover";

    // A real window ends the suppression: it is the only task, though the leftover is still open,
    // and the note on the process is taken back.
    desktop().addWindow(a.pid, QStringLiteral("Four"));
    EXPECT_EQ(titles(tracking().windowScanner().scanApplicationWindows(running(a.pid), false, false)),
        QStringList { QStringLiteral("Four") });
    EXPECT_FALSE(model().closeArtifactSuppressionPIDs().contains(a.pid));
}

TEST_F(WindowScanTest, HungApplicationKeepsItsLastTasks)
{
    auto& a = app(QStringLiteral("Busy"), { QStringLiteral("Work") });
    // Gives the scanner tasks to fall back on before the application stops answering.
    ASSERT_EQ(tracking().windowScanner().scanApplicationWindows(running(a.pid), false, false).size(), 1);
    a.ax.hung = true;
    // Opened while the application hangs, so the scan can't learn of it and must repeat the
    // earlier list unchanged.
    desktop().addWindow(a.pid, QStringLiteral("Unseen"));
    EXPECT_EQ(titles(tracking().windowScanner().scanApplicationWindows(running(a.pid), true, false)),
        QStringList { QStringLiteral("Work") });
    EXPECT_TRUE(tracking()
                    .windowScanner()
                    .scanApplicationWindows(running(a.pid), true, false)
                    .first()
                    .hasNotificationBadge)
        << "the cached tasks take the badge flag of the call";
    // Never scanned before it hung, so there are no earlier tasks to repeat and the result is
    // empty.
    auto& fresh = app(QStringLiteral("FreshHung"), { QStringLiteral("Never") });
    fresh.ax.hung = true;
    EXPECT_TRUE(
        tracking().windowScanner().scanApplicationWindows(running(fresh.pid), false, false).isEmpty());
}

TEST_F(WindowScanTest, ActiveTaskIsTheFocusedWindowOfTheActiveApplicationAndWindowNumbersAreKnown)
{
    auto& a = app(QStringLiteral("Term"), { QStringLiteral("A"), QStringLiteral("B") });
    const auto b = desktop().windowTitled(QStringLiteral("B"))->number;
    // Focusing the second window also brings its application to the front; a task is active only
    // when both hold.
    desktop().focusWindow(b);
    const auto items = tracking().windowScanner().scanApplicationWindows(running(a.pid), false, false);
    ASSERT_EQ(items.size(), 2);
    // Takes the first item if it is active and the second otherwise. The comparison of the two
    // flags below then makes sure that exactly one of them is set.
    const auto& active = items.at(0).isActive ? items.at(0) : items.at(1);
    EXPECT_EQ(active.name, QStringLiteral("B"));
    EXPECT_NE(items.at(0).isActive, items.at(1).isActive);
    EXPECT_EQ(model().knownWindowIDByTaskID().value(active.id), b);
}

// Within a batch the numbers of every application's new windows reach the model together when it
// finishes, in one change; a batch that met nothing new changes nothing, and a batch opened inside
// another leaves the storing to the outer one. A full refresh batches its scans.
TEST_F(WindowScanTest, WindowNumbersFoundInABatchAreStoredTogetherWhenItFinishes)
{
    auto& a = app(QStringLiteral("Term"), { QStringLiteral("A1"), QStringLiteral("A2") });
    auto& b = app(QStringLiteral("Mail"), { QStringLiteral("B1") });
    auto& scanner = tracking().windowScanner();
    // Looks the number up through the task's id, as the model stores it. Zero stands for not
    // found, both for a missing task and for an id without a number.
    const auto numberOf = [&](const TaskList& items, const QString& title) {
        for (const auto& item : items)
            if (item.name == title)
                return model().knownWindowIDByTaskID().value(item.id);
        return quint32 { 0 };
    };
    TaskList items;
    {
        auto outer = scanner.batchWindowNumbers();
        {
            // The inner batch ends at its brace with the numbers of "A1" and "A2" found, yet the
            // model must still be empty after it and after the second application's scan.
            auto inner = scanner.batchWindowNumbers();
            items = scanner.scanApplicationWindows(running(a.pid), false, false);
        }
        items.append(scanner.scanApplicationWindows(running(b.pid), false, false));
        EXPECT_TRUE(model().knownWindowIDByTaskID().isEmpty()) << "stored before the batch finished";
        const auto before = model().revision();
        outer.finish();
        // One step of the revision for three windows of two applications: they were stored in a
        // single change.
        EXPECT_EQ(model().revision(), before + 1);
    }
    for (const auto& title : { QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("B1") })
        EXPECT_EQ(numberOf(items, title), number(title)) << title.toStdString();

    const auto before = model().revision();
    {
        // Not finished by hand this time; leaving the block ends the batch. The windows are known
        // already, so the revision stays where it was.
        auto again = scanner.batchWindowNumbers();
        scanner.scanApplicationWindows(running(a.pid), false, false);
    }
    EXPECT_EQ(model().revision(), before) << "nothing new";

    desktop().addWindow(a.pid, QStringLiteral("A3"));
    desktop().addWindow(b.pid, QStringLiteral("B2"));
    runDue();
    fullRefresh();
    for (const auto& title : { QStringLiteral("A3"), QStringLiteral("B2") })
        EXPECT_EQ(model().knownWindowIDByTaskID().value(publishedTask(title).id), number(title))
            << title.toStdString();
    // Three numbers from the first part and two from the refresh: scanning the old windows again
    // added no second entry for them.
    EXPECT_EQ(model().knownWindowIDByTaskID().size(), 5);
}

// Under heavy-load method two the main thread never waits: the first scan is pending, the
// background answer marks the process dirty and refreshes.
TEST_F(WindowScanTest, BackgroundAnswersReachTheTaskListThroughADirtyRefresh)
{
    // The fixture turns this off, so the tests of background reads switch it on themselves.
    model().set(setting::expertHeavyLoadMethodTwo, true);
    auto& a = app(QStringLiteral("Heavy"), { QStringLiteral("Doc") });
    fullRefresh();
    EXPECT_TRUE(published().isEmpty());
    EXPECT_TRUE(model().backgroundPendingPIDs().isEmpty()) << "the refresh consumed the pending mark";
    // The refresh did not wait for the application; it left one read in the queue for its one
    // process, and that read runs only when the test says so.
    ASSERT_EQ(jobs.size(), 1u);
    runJobs();
    advance(0.05);
    // The delivered answer reaches the scanned list first. Publishing is a separate step, done by
    // hand in the next line.
    EXPECT_EQ(scanned(), QStringList { QStringLiteral("Doc") });
    tracking().desktopScanDidRefresh();
    EXPECT_EQ(published(), QStringList { QStringLiteral("Doc") });
    (void)a;
}

TEST_F(WindowScanTest, FirstStaleProcessAnnouncesTheLoadingDotsOnce)
{
    model().set(setting::expertHeavyLoadMethodTwo, true);
    int posts = 0;
    QObject context;
    model().notificationCenter().observe(
        QStringLiteral("dezeHeavyLoadDotsDrawn"), &context, [&] { ++posts; });
    // The set goes from empty to one process and is announced; growing from one to two is not, so
    // a single post is expected after both changes.
    model().set(state::revealStalePIDs, PidSet { 10 });
    model().set(state::revealStalePIDs, PidSet { 10, 11 });
    EXPECT_EQ(posts, 1);
    model().set(state::revealStalePIDs, PidSet {});
    // The set was emptied, so process 12 is a first one again, but with this setting off it is not
    // announced and the count stays at 1.
    model().set(setting::expertHeavyLoadSkipAnimations, false);
    model().set(state::revealStalePIDs, PidSet { 12 });
    EXPECT_EQ(posts, 1);
}

// Under method two, a timed-out answer of a stale process marks it dirty and keeps its tasks; a
// failed read takes it out of the stale set.
TEST_F(WindowScanTest, StaleProcessUnderMethodTwo)
{
    model().set(setting::expertHeavyLoadMethodTwo, true);
    auto& a = app(QStringLiteral("Slow"), { QStringLiteral("Doc") });
    // This scan only queues the read. Its tasks come with the next scan, after the job has run,
    // and become the ones to keep later on.
    tracking().windowScanner().scanApplicationWindows(running(a.pid), false, false);
    runJobs();
    ASSERT_EQ(titles(tracking().windowScanner().scanApplicationWindows(running(a.pid), false, false)),
        QStringList { QStringLiteral("Doc") });
    advance(0.1); // the delivery of that answer, and its refresh

    // The application hangs before the next read is queued, so the job that runs below brings back
    // a timeout instead of windows.
    a.ax.hung = true;
    advance(3.1);
    tracking().windowScanner().scanApplicationWindows(running(a.pid), false, false);
    runJobs();
    // Marked stale, and the dirty marks cleared, only after the job has run: the dirty mark
    // checked below can then come only from the scan that takes up the timed-out answer.
    model().set(state::revealStalePIDs, PidSet { a.pid });
    setDirty({});
    EXPECT_EQ(titles(tracking().windowScanner().scanApplicationWindows(running(a.pid), false, false)),
        QStringList { QStringLiteral("Doc") });
    EXPECT_TRUE(tracking().applicationObservers().dirtyPIDs().contains(a.pid));
    EXPECT_TRUE(model().revealStalePIDs().contains(a.pid));

    a.ax.hung = false;
    // Both the combined read and the plain read of the windows fail, so neither way gives a list.
    // This is an answer with an error, not a timeout.
    a.ax.combinedReadError = platform::AXError::Failure;
    a.ax.windowsError = platform::AXError::Failure;
    advance(3.1);
    tracking().windowScanner().scanApplicationWindows(running(a.pid), false, false);
    runJobs();
    EXPECT_EQ(titles(tracking().windowScanner().scanApplicationWindows(running(a.pid), false, false)),
        QStringList { QStringLiteral("Doc") });
    // After a timeout the process stayed stale to be asked again; after a failure it is released,
    // while its last tasks remain shown in both cases.
    EXPECT_FALSE(model().revealStalePIDs().contains(a.pid));
}

} // namespace

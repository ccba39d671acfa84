/*
 * Checks how changes on a simulated desktop turn into dirty marks on processes, and how scans use
 * those marks up. A typical step changes a window, calls runDue() so that the queued notifications
 * are delivered, reads dirtyPIDs() and then scans; before runDue() the mark isn't there yet. The
 * list given to registerApplicationObservers() also decides which processes are forgotten, and a
 * process that can't be observed is polled instead. The marks live partly in the observers and
 * partly in the model.
 */
#include "TrackingFixture.h"
#include "tracking/accessibility/AccessibilityAccess.h"
#include "tracking/accessibility/ApplicationObservers.h"

using namespace deze;
using namespace deze::test;

namespace {

using ObserversTest = TrackingFixture;

TEST_F(ObserversTest, NewlyObservedApplicationIsDirtyAndItsNotificationsMarkItDirtyAgain)
{
    auto& a = app(QStringLiteral("A"), { QStringLiteral("One") });
    tracking().applicationObservers().registerApplicationObservers({ running(a.pid) });
    EXPECT_TRUE(tracking().applicationObservers().dirtyPIDs().contains(a.pid));
    EXPECT_TRUE(tracking().applicationObservers().observedPIDs().contains(a.pid));

    // The scan uses up the mark set by the registration. Without it the check after runDue() could
    // not tell the new window's mark from that first one.
    fullRefresh();
    EXPECT_TRUE(tracking().applicationObservers().dirtyPIDs().isEmpty());
    desktop().addWindow(a.pid, QStringLiteral("Two"));
    EXPECT_TRUE(tracking().applicationObservers().dirtyPIDs().isEmpty())
        << "notifications arrive on a later turn";
    runDue();
    EXPECT_TRUE(tracking().applicationObservers().dirtyPIDs().contains(a.pid));
    dirtyScan();
    EXPECT_EQ(scanned(), (QStringList { QStringLiteral("One"), QStringLiteral("Two") }));

    // Title changes and closes come through the per-window notifications of the scanned windows.
    desktop().setTitle(desktop().windowTitled(QStringLiteral("One"))->number, QStringLiteral("Uno"));
    runDue();
    EXPECT_TRUE(tracking().applicationObservers().dirtyPIDs().contains(a.pid));
    dirtyScan();
    EXPECT_EQ(scanned(), (QStringList { QStringLiteral("Uno"), QStringLiteral("Two") }));
    desktop().closeWindow(desktop().windowTitled(QStringLiteral("Two"))->number);
    runDue();
    dirtyScan();
    EXPECT_EQ(scanned(), QStringList { QStringLiteral("Uno") });
}

TEST_F(ObserversTest, ApplicationThatRefusesObserversIsPolledAndNeverRetriedWhileListed)
{
    auto& refusing = app(QStringLiteral("Refusing"), { QStringLiteral("R") });
    // One refused notification is enough: the process counts as unobserved and goes to polling,
    // although no error is set for the others.
    refusing.ax.notificationErrors.insert(platform::ax::FocusedWindowChanged, platform::AXError::Failure);
    auto& again = app(QStringLiteral("Again"), { QStringLiteral("G") });
    // A notification that is already registered is no refusal, so this process stays observed and
    // isn't polled.
    again.ax.notificationErrors.insert(
        platform::ax::WindowCreated, platform::AXError::NotificationAlreadyRegistered);
    auto& none = app(QStringLiteral("None"), { QStringLiteral("N") });
    none.ax.observerError = platform::AXError::CannotComplete;

    fullRefresh();
    EXPECT_EQ(model().fallbackAXPollingPIDs(), (PidSet { refusing.pid, none.pid }));
    EXPECT_EQ(tracking().applicationObservers().observedPIDs(), PidSet { again.pid });

    refusing.ax.notificationErrors.clear();
    // The error is gone now, but the process was in the list all along, so its refusal stands and
    // it isn't observed.
    fullRefresh();
    EXPECT_FALSE(tracking().applicationObservers().observedPIDs().contains(refusing.pid));

    // Polled applications are rescanned by every dirty-only tick.
    desktop().setTitle(desktop().windowTitled(QStringLiteral("N"))->number, QStringLiteral("N2"));
    model().set(setting::expertSkipUnchangedRefreshes, false);
    // No runDue() comes first and this process has no observer, so the new title can reach the
    // scan only through polling.
    dirtyScan();
    EXPECT_TRUE(scanned().contains(QStringLiteral("N2")));
}

TEST_F(ObserversTest, ForgottenApplicationLosesEveryMarkInOneGo)
{
    auto& a = app(QStringLiteral("A"), { QStringLiteral("One") });
    auto& b = app(QStringLiteral("B"), { QStringLiteral("Uno") });
    fullRefresh();
    setDirty({ a.pid });
    model().set(state::closeArtifactSuppressionPIDs, PidSet { a.pid });
    model().set(state::fallbackAXPollingPIDs, PidSet { a.pid });
    // Leaving A out of the list is what forgets it. B was already observed, and naming it again
    // gives it no new dirty mark, hence the empty dirty set below.
    tracking().applicationObservers().registerApplicationObservers({ running(b.pid) });
    EXPECT_FALSE(tracking().applicationObservers().observedPIDs().contains(a.pid));
    EXPECT_TRUE(tracking().applicationObservers().dirtyPIDs().isEmpty());
    EXPECT_TRUE(model().closeArtifactSuppressionPIDs().isEmpty());
    EXPECT_TRUE(model().fallbackAXPollingPIDs().isEmpty());
    EXPECT_FALSE(tracking().windowCache().contains(a.pid));

    model().set(state::accessibilityTrusted, false);
    tracking().applicationObservers().registerApplicationObservers({ running(b.pid) });
    EXPECT_TRUE(tracking().applicationObservers().observedPIDs().isEmpty());
}

TEST_F(ObserversTest, SuspendedDeliveryDropsNotificationsAndResumesThem)
{
    auto& a = app(QStringLiteral("A"), { QStringLiteral("One") });
    fullRefresh();
    tracking().setAXObserverDeliverySuspended(true);
    // Suspension is a flag and not a counter: the single resume further down undoes both calls.
    tracking().setAXObserverDeliverySuspended(true);
    EXPECT_TRUE(tracking().applicationObservers().deliverySuspended());
    desktop().addWindow(a.pid, QStringLiteral("Hidden"));
    runDue();
    EXPECT_TRUE(tracking().applicationObservers().dirtyPIDs().isEmpty());

    // While suspended the scan covers the fresh list as it is.
    auto& b = app(QStringLiteral("B"), { QStringLiteral("Late") });
    fullRefresh();
    EXPECT_TRUE(published().contains(QStringLiteral("Late")));
    EXPECT_TRUE(tracking().applicationObservers().observedPIDs().contains(b.pid))
        << "observers made while suspended are kept";

    tracking().setAXObserverDeliverySuspended(false);
    // B's observer was made during the suspension, so this mark proves that it delivers after the
    // resume without a new registration.
    desktop().addWindow(b.pid, QStringLiteral("Later"));
    runDue();
    EXPECT_TRUE(tracking().applicationObservers().dirtyPIDs().contains(b.pid));
}

TEST_F(ObserversTest, BackgroundAnswersDirtyUnderMethodTwoAndRefreshOnlyWithTheTaskbarShown)
{
    auto& a = app(QStringLiteral("A"), { QStringLiteral("One") });
    auto& b = app(QStringLiteral("B"), { QStringLiteral("Uno") });
    fullRefresh();
    int swells = 0;
    // Declared after swells and so destroyed before it, this context object ends the connection
    // while the captured counter still exists.
    QObject counting;
    QObject::connect(&tracking(), &tracking::Tracking::swellUpdateRequested, &counting, [&] { ++swells; });

    tracking().applicationObservers().markApplicationsDirty({ a.pid }, {});
    EXPECT_TRUE(tracking().applicationObservers().dirtyPIDs().isEmpty()) << "method two is off";

    model().set(setting::expertHeavyLoadMethodTwo, true);
    // Hidden, nothing refreshes: the answers wait as marks for the scan that shows the bar.
    model().set(state::taskbarIsHidden, true);
    // The first list holds processes with an answer, the second those to be refreshed. While the
    // taskbar is hidden the first is still marked dirty, the second is ignored, and no swell
    // update is requested.
    tracking().applicationObservers().markApplicationsDirty({ a.pid }, { b.pid });
    EXPECT_EQ(tracking().applicationObservers().dirtyPIDs(), PidSet { a.pid }) << "the taskbar is hidden";
    EXPECT_TRUE(model().revealStalePIDs().isEmpty());
    runDue();
    EXPECT_EQ(swells, 0);
    model().set(state::taskbarIsHidden, false);
    setDirty({});

    // With the taskbar shown, the second list marks its processes both stale for the reveal and
    // dirty, but by itself it asks for no swell update.
    tracking().applicationObservers().markApplicationsDirty({}, { b.pid });
    EXPECT_EQ(model().revealStalePIDs(), PidSet { b.pid });
    EXPECT_EQ(tracking().applicationObservers().dirtyPIDs(), PidSet { b.pid });
    runDue();
    EXPECT_EQ(swells, 0) << "no refresh without answers";

    desktop().setTitle(desktop().windowTitled(QStringLiteral("One"))->number, QStringLiteral("Uno!"));
    setDirty({});
    tracking().applicationObservers().markApplicationsDirty({ a.pid }, {});
    runDue();
    EXPECT_EQ(swells, 1);
    (void)a;
}

// Under the background reads, an answer is reused for a few seconds: a window made or focused
// meanwhile must not be answered from the list read before it, or the scan takes that list, the
// mark is spent, and the new windows stay unseen until something else marks the process.
TEST_F(ObserversTest, WindowsMadeOrFocusedRightAfterAnAnswerAreReadAgainUnderBackgroundReads)
{
    model().set(setting::expertHeavyLoadMethodTwo, true);
    auto& a = app(QStringLiteral("A"), { QStringLiteral("One") });
    const auto answered = [&] {
        // Runs the background reads and then moves the clock by 0.05 s. That is far less than the
        // few seconds an answer may be reused, so an old list would still count as fresh in the
        // steps below.
        runJobs();
        advance(0.05);
    };
    fullRefresh();
    answered();
    ASSERT_EQ(scanned(), QStringList { QStringLiteral("One") });

    desktop().addWindow(a.pid, QStringLiteral("Two"));
    desktop().addWindow(a.pid, QStringLiteral("Three"));
    runDue();
    dirtyScan();
    answered();
    QStringList all = scanned();
    all.sort();
    EXPECT_EQ(all, (QStringList { QStringLiteral("One"), QStringLiteral("Three"), QStringLiteral("Two") }));

    desktop().focusWindow(number(QStringLiteral("One")));
    runDue();
    dirtyScan();
    answered();
    const auto tasks = model().scannedRunningApps().value_or(TaskList {});
    const auto active = std::ranges::find_if(tasks, [](const RunningAppItem& t) { return t.isActive; });
    ASSERT_NE(active, tasks.end());
    EXPECT_EQ(active->name, QStringLiteral("One"));
}

TEST_F(ObserversTest, MergedWindowsKeepTheRecordedOrderAndDropDeadWindowsOfPolledProcesses)
{
    auto& a = app(QStringLiteral("A"), { QStringLiteral("One"), QStringLiteral("Two") });
    tracking().applicationObservers().registerApplicationObservers({ running(a.pid) });
    const auto windows = *tracking().accessibilityAccess().copyAXWindows(a.pid);
    // The windows are recorded in reverse, so the merged order can be told apart from the order in
    // which they were read.
    tracking().applicationObservers().observeApplicationWindows({ windows.at(1), windows.at(0) }, a.pid);
    auto& three = desktop().addWindow(a.pid, QStringLiteral("Three"));
    const auto fresh = *tracking().accessibilityAccess().copyAXWindows(a.pid);
    // Recorded windows come first in their recorded order, then unrecorded ones: a record of
    // at(1), at(0) and a fresh list that adds Three give at(1), at(0), Three.
    const auto merged = tracking().applicationObservers().mergeObservedWindows(fresh, a.pid);
    ASSERT_EQ(merged.size(), 3);
    EXPECT_EQ(merged.at(0), windows.at(1));
    EXPECT_EQ(merged.at(1), windows.at(0));
    EXPECT_EQ(merged.at(2).object(), three.number);

    model().set(state::fallbackAXPollingPIDs, PidSet { a.pid });
    desktop().closeWindow(windows.at(1).object());
    // For a polled process even an empty fresh list keeps recorded windows that still exist: at(1)
    // was closed and goes, at(0) stays. Three is open but missing here, so the earlier merge
    // didn't record it.
    const auto pruned = tracking().applicationObservers().mergeObservedWindows({}, a.pid);
    EXPECT_EQ(pruned, platform::AXElementList { windows.at(0) });
}

} // namespace

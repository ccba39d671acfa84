#include "TrackingFixture.h"

#include "tracking/accessibility/ApplicationObservers.h"
#include "tracking/accessibility/WindowScanner.h"
#include "tracking/icons/AppIcons.h"
#include "tracking/refresh/HeapRelease.h"
#include "tracking/refresh/TaskListNormalisation.h"

#include <algorithm>

using namespace deze;
using namespace deze::test;

namespace {

using RefreshTest = TrackingFixture;

// Counts the published assignments of one state member.
struct StateSpy {
    StateSpy(AppModel& model, StateId id)
    {
        QObject::connect(&model, &AppModel::stateChanged, &context, [this, id](StateId changed) {
            if (changed == id)
                ++count;
        });
    }
    QObject context;
    int count = 0;
};

TEST_F(RefreshTest, GuardsLeaveEverythingAlone)
{
    app(QStringLiteral("A"), { QStringLiteral("One") });
    model().set(state::taskbarDragInProgress, true);
    fullRefresh();
    EXPECT_FALSE(model().scannedRunningApps());
    EXPECT_TRUE(published().isEmpty());
    model().set(state::taskbarDragInProgress, false);

    model().set(state::initialWindowListReady, false);
    StateSpy spy(model(), StateId::runningApps);
    fullRefresh();
    EXPECT_EQ(spy.count, 0) << "an empty list is not assigned again";
    EXPECT_FALSE(model().scannedRunningApps());

    model().set(state::initialWindowListReady, true);
    fullRefresh();
    EXPECT_EQ(published(), QStringList { QStringLiteral("One") });
    model().set(state::initialWindowListReady, false);
    fullRefresh();
    EXPECT_TRUE(published().isEmpty());
    EXPECT_FALSE(model().scannedRunningApps());
}

TEST_F(RefreshTest, NonDesktopWorkspaceLeavesTheTaskListAlone)
{
    app(QStringLiteral("A"), { QStringLiteral("One") });
    ManagedWorkspaceTask fullScreen;
    fullScreen.id = QStringLiteral("fs");
    fullScreen.isCurrent = true;
    model().set(state::managedWorkspaceTasks, WorkspaceList { fullScreen });
    fullRefresh();
    EXPECT_FALSE(model().scannedRunningApps());
    model().set(setting::workspaceTaskbarBehavior, QStringLiteral("separate"));
    fullRefresh();
    EXPECT_EQ(published(), QStringList { QStringLiteral("One") });
}

// The frequent tick: nothing dirty, nothing polled, no badge scan: not one application asked.
TEST_F(RefreshTest, DirtyOnlyTickWithNothingDirtyAsksNobodyUnlessAccessibilityIsMissing)
{
    auto& a = app(QStringLiteral("A"), { QStringLiteral("One") });
    fullRefresh();
    a.ax.latencySeconds = 0.01;
    desktop().addWindow(a.pid, QStringLiteral("Two"));
    runDue(); // the creation notice
    setDirty({});
    const auto before = sim.clock.elapsed();
    dirtyScan();
    EXPECT_EQ(sim.clock.elapsed(), before);
    EXPECT_EQ(scanned(), QStringList { QStringLiteral("One") });

    model().set(state::accessibilityTrusted, false);
    dirtyScan();
    EXPECT_EQ(scanned(), (QStringList { QStringLiteral("Two"), QStringLiteral("One") }))
        << "without Accessibility the window server lists every window, front to back";
    for (const auto& task : *model().scannedRunningApps())
        EXPECT_TRUE(task.id.startsWith(QStringLiteral("cg:%1:").arg(a.pid)));
}

// A mark on a process the refresh never scans would keep every later tick from its early
// return: the program's own (announced as launched with its first window) and one that ended go
// with the next tick; a running process that lists no tasks yet keeps its mark for when it does,
// without walking every application on each tick until then.
TEST_F(RefreshTest, MarksOfProcessesThatAreNeverScannedGoWithTheNextTick)
{
    app(QStringLiteral("A"), { QStringLiteral("One") });
    auto& waiting = app(QStringLiteral("Waiting"));
    waiting.activationPolicy = platform::ActivationPolicy::Accessory;
    fullRefresh();
    const qint32 own = platform().workspace.ownPid();
    const qint32 ended = 4242;
    ASSERT_FALSE(platform().workspace.runningApplication(ended));
    setDirty({ own, ended, waiting.pid });
    dirtyScan();
    EXPECT_EQ(tracking().applicationObservers().dirtyPIDs(), PidSet { waiting.pid });
    EXPECT_EQ(scanned(), QStringList { QStringLiteral("One") });

    // The kept mark holds back no later tick while the applications stay as they are...
    auto& workspace = desktop().workspace();
    const int reads = workspace.runningApplicationsReads;
    dirtyScan();
    dirtyScan();
    EXPECT_EQ(workspace.runningApplicationsReads, reads);
    // ...and the process is scanned once it has a window to list.
    desktop().addWindow(waiting.pid, QStringLiteral("Late"));
    waiting.activationPolicy = platform::ActivationPolicy::Regular;
    dirtyScan();
    EXPECT_TRUE(scanned().contains(QStringLiteral("Late")));
    EXPECT_TRUE(tracking().applicationObservers().dirtyPIDs().isEmpty());
}

TEST_F(RefreshTest, CleanCachedApplicationIsNotScannedButAPolledOneIs)
{
    auto& a = app(QStringLiteral("A"), { QStringLiteral("One") });
    auto& b = app(QStringLiteral("B"), { QStringLiteral("Uno") });
    fullRefresh();
    a.ax.latencySeconds = 0.01;
    desktop().setTitle(desktop().windowTitled(QStringLiteral("One"))->number, QStringLiteral("One*"));
    desktop().setTitle(desktop().windowTitled(QStringLiteral("Uno"))->number, QStringLiteral("Uno*"));
    setDirty({ b.pid });
    const auto before = sim.clock.elapsed();
    dirtyScan();
    EXPECT_EQ(sim.clock.elapsed(), before) << "A answered from its cache";
    EXPECT_EQ(scanned(), (QStringList { QStringLiteral("One"), QStringLiteral("Uno*") }));
    EXPECT_FALSE(tracking().applicationObservers().dirtyPIDs().contains(b.pid));

    model().set(state::fallbackAXPollingPIDs, PidSet { a.pid });
    dirtyScan();
    EXPECT_GT(sim.clock.elapsed(), before) << "a polled application is asked";
    EXPECT_EQ(scanned(), (QStringList { QStringLiteral("One"), QStringLiteral("Uno*") }))
        << "its snapshot did not change, so the unchanged skip answers from the cache";
    model().set(setting::expertSkipUnchangedRefreshes, false);
    dirtyScan();
    EXPECT_EQ(scanned(), (QStringList { QStringLiteral("One*"), QStringLiteral("Uno*") }));
}

TEST_F(RefreshTest, StaleRevealProcessStaysDirtyAfterItsScan)
{
    auto& a = app(QStringLiteral("A"), { QStringLiteral("One") });
    a.ax.hung = true;
    fullRefresh();
    model().set(state::revealStalePIDs, PidSet { a.pid });
    setDirty({ a.pid });
    dirtyScan();
    EXPECT_TRUE(tracking().applicationObservers().dirtyPIDs().contains(a.pid));
}

TEST_F(RefreshTest, ScanOnlyKeepsItsListAsideAndStartsFromIt)
{
    auto& a = app(QStringLiteral("A"), { QStringLiteral("One") });
    fullRefresh();
    desktop().addWindow(a.pid, QStringLiteral("Two"));
    runDue();
    dirtyScan();
    EXPECT_EQ(published(), QStringList { QStringLiteral("One") });
    EXPECT_EQ(scanned(), (QStringList { QStringLiteral("One"), QStringLiteral("Two") }));

    // The next scan-only call keeps the order of the kept list; new windows go behind.
    desktop().addWindow(a.pid, QStringLiteral("Three"));
    runDue();
    dirtyScan();
    EXPECT_EQ(
        scanned(), (QStringList { QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three") }));
    EXPECT_EQ(published(), QStringList { QStringLiteral("One") });
    tracking().desktopScanDidRefresh();
    EXPECT_EQ(
        published(), (QStringList { QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three") }));
}

TEST_F(RefreshTest, CandidatesAreRegularForeignApplicationsOncePerProcess)
{
    auto& own = app(QStringLiteral("Deze"), { QStringLiteral("Our panel") });
    sim.desktop.workspace();
    static_cast<sim::SimWorkspace&>(platform().workspace).setOwnPid(own.pid);
    sim::SimApplication accessory;
    accessory.name = QStringLiteral("Helper");
    accessory.activationPolicy = platform::ActivationPolicy::Accessory;
    const auto helperPid = desktop().addApplication(accessory).pid;
    desktop().addWindow(helperPid, QStringLiteral("Helper window"));
    sim::SimApplication nameless;
    nameless.bundleIdentifier = QStringLiteral("org.example.nameless");
    const auto namelessPid = desktop().addApplication(nameless).pid;
    desktop().application(namelessPid)->name.clear();
    desktop().addWindow(namelessPid, QString());
    app(QStringLiteral("Mail"), { QStringLiteral("Inbox") });
    fullRefresh();
    EXPECT_EQ(published(), (QStringList { QStringLiteral("Application"), QStringLiteral("Inbox") }));
}

TEST_F(RefreshTest, BlacklistedTitlesAreDroppedWholeIgnoringCase)
{
    app(QStringLiteral("A"),
        { QStringLiteral("Secret"), QStringLiteral("Secret plans"), QStringLiteral("Open") });
    model().set(setting::blacklist, QStringList { QStringLiteral("secret") });
    fullRefresh();
    EXPECT_EQ(published(), (QStringList { QStringLiteral("Secret plans"), QStringLiteral("Open") }));
}

TEST_F(RefreshTest, DuplicateBaseTasksAreRepairedAndReportedForARestart)
{
    app(QStringLiteral("A"), { QStringLiteral("One") });
    fullRefresh();
    TaskList doubled = model().runningApps();
    doubled.append(doubled.first());
    model().set(state::runningApps, doubled);
    fullRefresh();
    EXPECT_EQ(published(), QStringList { QStringLiteral("One") });
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_EQ(issues[0].title, QStringLiteral("Duplicate task state was detected before refresh."));
    EXPECT_EQ(issues[0].message,
        QStringLiteral("Duplicate window IDs: ") + doubled.first().id
            + QStringLiteral(". The task list was normalized before Deze requested a controlled restart."));
    EXPECT_TRUE(issues[0].requestsRestart);
    EXPECT_TRUE(issues[0].keepForUser);
}

// The places known tasks keep come from the list the refresh starts from, also when that list
// is replaced between refreshes by one of the same length.
TEST_F(RefreshTest, KnownTasksKeepThePlacesOfTheListTheRefreshStartsFrom)
{
    const auto pid = app(QStringLiteral("A"), { QStringLiteral("One"), QStringLiteral("Two") }).pid;
    app(QStringLiteral("B"), { QStringLiteral("Uno") });
    fullRefresh();
    ASSERT_EQ(published().size(), 3);
    TaskList reversed = model().runningApps();
    std::reverse(reversed.begin(), reversed.end());
    const QStringList reversedTitles = titles(reversed);
    model().set(state::runningApps, reversed);
    fullRefresh();
    EXPECT_EQ(published(), reversedTitles);
    fullRefresh();
    EXPECT_EQ(published(), reversedTitles) << "a refresh from its own list keeps it";

    // A closed task leaves its place; a new one follows the known ones.
    const auto& stacking = desktop().stacking();
    const auto two = std::ranges::find(stacking, QStringLiteral("Two"), &sim::SimWindow::title);
    ASSERT_NE(two, stacking.end());
    desktop().closeWindow(two->number);
    desktop().addWindow(pid, QStringLiteral("Three"));
    fullRefresh();
    QStringList expected = reversedTitles;
    expected.removeAll(QStringLiteral("Two"));
    expected.append(QStringLiteral("Three"));
    EXPECT_EQ(published(), expected);
}

TEST_F(RefreshTest, DuplicateScannedWindowsAreDroppedAndReportedOnce)
{
    StringSet reported;
    const auto normalise = [&](const TaskList& items) {
        tracking::normaliseScannedItems(
            reported, items, [this](const QString& title, const QString& message, bool restart, bool keep) {
                issues.push_back({ title, message, restart, keep });
            });
    };
    RunningAppItem a;
    a.id = QStringLiteral("A");
    RunningAppItem b;
    b.id = QStringLiteral("B");
    RunningAppItem c;
    c.id = QStringLiteral("C");
    const auto [kept, duplicates] = tracking::normalizedTaskList({ a, b, a, c, b, a });
    EXPECT_EQ(ids(kept), (QStringList { QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C") }));
    EXPECT_EQ(duplicates, (QStringList { QStringLiteral("A"), QStringLiteral("B") }));

    normalise({ a, a });
    normalise({ a, a });
    normalise({ b, b });
    ASSERT_EQ(issues.size(), 2u);
    EXPECT_EQ(issues[0].message,
        QStringLiteral(
            "Duplicate window IDs: A. The duplicate was removed before it could become a second tab."));
    EXPECT_FALSE(issues[0].requestsRestart);
    EXPECT_FALSE(issues[0].keepForUser);
}

TEST_F(RefreshTest, UnchangedListStopsBeforePublishingAndAChangedTitleDoesNot)
{
    auto& a = app(QStringLiteral("A"), { QStringLiteral("One"), QStringLiteral("Two") });
    fullRefresh();
    StateSpy spy(model(), StateId::runningApps);
    refresh({ .allowSkipUnchanged = true, .publish = true });
    EXPECT_EQ(spy.count, 0);
    desktop().setTitle(desktop().windowTitled(QStringLiteral("Two"))->number, QStringLiteral("Deux"));
    refresh({ .allowSkipUnchanged = true, .publish = true });
    EXPECT_EQ(published(), (QStringList { QStringLiteral("One"), QStringLiteral("Deux") }));
    EXPECT_EQ(spy.count, 1);

    // A window closed and another opened: same count, other identity, no skip.
    desktop().closeWindow(desktop().windowTitled(QStringLiteral("One"))->number);
    desktop().addWindow(a.pid, QStringLiteral("Three"));
    refresh({ .allowSkipUnchanged = true, .publish = true });
    EXPECT_EQ(published(), (QStringList { QStringLiteral("Deux"), QStringLiteral("Three") }));
}

TEST_F(RefreshTest, NewTasksOfAnApplicationWithADefaultColourGetIt)
{
    model().set(setting::defaultAppColors,
        StringMap { { QStringLiteral("org.example.painter"), QStringLiteral("Custom:#FF0000") } });
    auto& painter = app(QStringLiteral("Painter"), { QStringLiteral("Canvas") });
    app(QStringLiteral("Plain"), { QStringLiteral("Text") });
    fullRefresh();
    const QString canvas = model().runningApps().first().id;
    EXPECT_EQ(model().liveTabColors().value(canvas), QStringLiteral("Custom:#FF0000"));
    EXPECT_EQ(model().liveTabColors().size(), 1);

    StringMap colours = model().liveTabColors();
    colours.insert(canvas, QStringLiteral("#00FF00"));
    model().set(state::liveTabColors, colours);
    desktop().addWindow(painter.pid, QStringLiteral("Sketch"));
    fullRefresh();
    EXPECT_EQ(model().liveTabColors().value(canvas), QStringLiteral("#00FF00"))
        << "a colour of its own is kept";
    EXPECT_EQ(model().liveTabColors().size(), 2);
}

TEST_F(RefreshTest, QuitApplicationLosesItsCachesAtTheNextRefresh)
{
    // The application's record goes with it: only its process identifier is kept.
    const auto a = app(QStringLiteral("A"), { QStringLiteral("One") }).pid;
    app(QStringLiteral("B"), { QStringLiteral("Uno") });
    fullRefresh();
    ASSERT_TRUE(tracking().windowCache().contains(a));
    ASSERT_TRUE(tracking().appIcons().metadataCache().contains(a));
    desktop().quitApplication(a);
    fullRefresh();
    EXPECT_FALSE(tracking().windowCache().contains(a));
    EXPECT_FALSE(tracking().appIcons().metadataCache().contains(a));
    EXPECT_EQ(published(), QStringList { QStringLiteral("Uno") });
}

// A burst of closes: each closed window's records go with the refresh that drops it, and once
// the closes have settled the freed heap goes back to the system, once.
TEST_F(RefreshTest, ClosedWindowsLoseTheirRecordsAndTheHeapGoesBackOnceTheClosesSettle)
{
    const QStringList titles { QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three") };
    const auto a = app(QStringLiteral("A"), titles).pid;
    fullRefresh();
    ASSERT_EQ(model().knownWindowIDByTaskID().size(), 3);
    const int releases = sim.processScheduling.freedMemoryReleases;
    for (const QString& title : { QStringLiteral("One"), QStringLiteral("Two") }) {
        const QString id = publishedTask(title).id;
        ASSERT_FALSE(id.isEmpty()) << title.toStdString();
        desktop().closeWindow(desktop().windowTitled(title)->number);
        runDue();
        fullRefresh();
        EXPECT_FALSE(model().knownWindowIDByTaskID().contains(id)) << title.toStdString();
        advance(2.0);
        runDue();
        EXPECT_EQ(sim.processScheduling.freedMemoryReleases, releases) << "the burst goes on";
    }
    advance(1.0);
    runDue();
    EXPECT_EQ(sim.processScheduling.freedMemoryReleases, releases + 1);
    EXPECT_EQ(published(), QStringList { QStringLiteral("Three") });

    // A refresh that closes nothing releases nothing more.
    fullRefresh();
    advance(5.0);
    runDue();
    EXPECT_EQ(sim.processScheduling.freedMemoryReleases, releases + 1);
    EXPECT_TRUE(tracking().windowCache().contains(a));
}

// A burst of openings leaves behind what its refreshes freed: that too goes back once the burst
// has settled, once; a refresh that changes a title and opens nothing releases nothing.
TEST_F(RefreshTest, TheHeapGoesBackOnceABurstOfOpeningsSettles)
{
    const auto a = app(QStringLiteral("A"), { QStringLiteral("One") }).pid;
    fullRefresh();
    advance(tracking::HeapRelease::settleSeconds);
    runDue();
    const int releases = sim.processScheduling.freedMemoryReleases;
    for (const QString& title : { QStringLiteral("Two"), QStringLiteral("Three") }) {
        desktop().addWindow(a, title);
        runDue();
        fullRefresh();
        advance(2.0);
        runDue();
        EXPECT_EQ(sim.processScheduling.freedMemoryReleases, releases) << "the burst goes on";
    }
    advance(1.0);
    runDue();
    EXPECT_EQ(sim.processScheduling.freedMemoryReleases, releases + 1);
    EXPECT_EQ(published().size(), 3);

    desktop().setTitle(desktop().windowTitled(QStringLiteral("Two"))->number, QStringLiteral("Renamed"));
    runDue();
    fullRefresh();
    ASSERT_TRUE(published().contains(QStringLiteral("Renamed")));
    advance(5.0);
    runDue();
    EXPECT_EQ(sim.processScheduling.freedMemoryReleases, releases + 1);
}

// An application whose windows Accessibility does not list (Electron-like) still shows tasks
// from the window server when it uses window-server identities.
TEST_F(RefreshTest, WindowServerOnlyApplicationShowsItsWindowsThroughTheWindowServer)
{
    auto& electron = app(QStringLiteral("Chat"), { QStringLiteral("General"), QStringLiteral("Random") });
    electron.ax.windowServerOnly = true;
    fullRefresh();
    EXPECT_TRUE(published().isEmpty()) << "not an alternate-identifier application yet";

    model().set(setting::alternateAXIdentifierApps, QStringList { electron.bundleIdentifier });
    fullRefresh();
    EXPECT_TRUE(published().isEmpty()) << "an empty Accessibility answer is an answer";

    // An application whose window list cannot be read at all is listed from the window server.
    electron.ax.combinedReadError = platform::AXError::Failure;
    electron.ax.windowsError = platform::AXError::Failure;
    fullRefresh();
    EXPECT_EQ(published(), (QStringList { QStringLiteral("General"), QStringLiteral("Random") }));
    EXPECT_TRUE(model().runningApps().first().id.startsWith(QStringLiteral("cg:%1:").arg(electron.pid)));
}

// Under heavy-load method two the window server answers for it once its background answer is in,
// and the tasks are kept as its fallback while a later answer is pending.
TEST_F(RefreshTest, WindowServerOnlyApplicationUnderMethodTwoKeepsFallbackTasks)
{
    model().set(setting::expertHeavyLoadMethodTwo, true);
    auto& electron = app(QStringLiteral("Chat"), { QStringLiteral("General") });
    electron.ax.windowServerOnly = true;
    model().set(setting::alternateAXIdentifierApps, QStringList { electron.bundleIdentifier });
    fullRefresh();
    EXPECT_TRUE(published().isEmpty()) << "pending: no window-server fallback yet";
    runJobs();
    fullRefresh();
    EXPECT_EQ(published(), QStringList { QStringLiteral("General") });
    EXPECT_EQ(titles(model().backgroundFallbackItems().value(electron.pid)),
        QStringList { QStringLiteral("General") });

    advance(3.5); // the answer is old: the next ask is pending again and answers with the fallback
    EXPECT_EQ(titles(tracking().windowScanner().scanApplicationWindows(running(electron.pid), false, false)),
        QStringList { QStringLiteral("General") });
}

// A hung application: one busy limit per refresh while its misses are counted, its last tasks kept,
// then left alone for 5.0 s, then asked again.
TEST_F(RefreshTest, HungApplicationCostsTheBusyLimitUntilItRestsAndKeepsItsTasks)
{
    auto& a = app(QStringLiteral("Frozen"), { QStringLiteral("Work") });
    fullRefresh();
    a.ax.hung = true;
    for (int i = 0; i < 5; ++i) {
        const auto before = sim.clock.elapsed();
        fullRefresh();
        EXPECT_NEAR(platform::toSeconds(sim.clock.elapsed() - before), 0.25, 1e-9);
        EXPECT_EQ(published(), QStringList { QStringLiteral("Work") });
    }
    const auto before = sim.clock.elapsed();
    fullRefresh();
    EXPECT_EQ(sim.clock.elapsed(), before);
    a.ax.hung = false;
    desktop().addWindow(a.pid, QStringLiteral("More"));
    fullRefresh();
    EXPECT_EQ(published(), QStringList { QStringLiteral("Work") }) << "still resting";
    advance(5.0);
    fullRefresh();
    EXPECT_EQ(published(), (QStringList { QStringLiteral("Work"), QStringLiteral("More") }));
}

} // namespace

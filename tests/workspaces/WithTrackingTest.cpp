#include "workspaces/WorkspacesFixture.h"

#include "tracking/Tracking.h"
#include "tracking/accessibility/BackgroundAsk.h"
#include "tracking/grouping/TaskGroups.h"
#include "tracking/order/ArrangementReset.h"
#include "tracking/order/TaskOrder.h"
#include "tracking/refresh/TaskbarRefreshes.h"
#include "workspaces/state/WorkspaceStateTables.h"
#include "workspaces/switching/SpaceSwitcher.h"
#include "workspaces/timers/RefreshTimers.h"

using namespace deze;
using namespace deze::test;

namespace {

// The real window tracking, counting the reads of the task order: the costly part of working out
// a workspace's taskbar state.
class OrderCountingTracking final : public tracking::Tracking {
public:
    using Tracking::Tracking;
    QStringList orderedTaskEntryIDs() const override
    {
        ++orderReads;
        return Tracking::orderedTaskEntryIDs();
    }
    mutable int orderReads = 0;
};

// The workspaces plugged into the real window tracking.
class WithTracking : public WorkspacesFixture {
protected:
    void SetUp() override
    {
        defaults().setValue(u"expertHeavyLoadMethodTwo"_s, false);
        realTracking = std::make_unique<OrderCountingTracking>(model(), platform(), alerts, requests,
            [this](const tracking::RuntimeIssue& issue) { trackingIssues.append(issue); });
        realTracking->backgroundAsk().setExecutor([](std::function<void()> job) { job(); });
        ws_ = std::make_unique<workspaces::Workspaces>(
            model(), platform(), *realTracking, alerts, presenter, options);
        ready();
        editor = desktop().addApplication(u"org.example.editor"_s, u"Editor"_s).pid;
        desktop().addWindow(editor, u"One"_s);
        desktop().addWindow(editor, u"Two"_s);
        runDue();
    }
    void TearDown() override
    {
        ws_.reset();
        realTracking.reset();
    }
    QStringList publishedTitles()
    {
        QStringList t;
        for (const auto& i : model().runningApps())
            t.append(i.name);
        return t;
    }

    std::unique_ptr<OrderCountingTracking> realTracking;
    qint32 editor = 0;
};

TEST_F(WithTracking, APublishingRefreshOnTheDesktopClosesTheScanCycle)
{
    ws().refreshManagedWorkspaceTasks();
    realTracking->refreshRunningApps({ .publish = false });
    EXPECT_TRUE(ws().spaceSwitcher().desktopScanCycleInProgress());
    EXPECT_TRUE(ws().spaceSwitcher().desktopScanAwaitingRedraw());
    EXPECT_TRUE(model().runningApps().isEmpty());

    ws().desktopScanDidRefresh();
    EXPECT_FALSE(ws().spaceSwitcher().desktopScanCycleInProgress());
    EXPECT_EQ(model().runningApps().size(), 2);

    realTracking->refreshRunningApps({ .forceBadgeScan = true, .publish = true });
    EXPECT_FALSE(ws().spaceSwitcher().desktopScanCycleInProgress());
    EXPECT_EQ(model().lastGoodDesktopRunningApps().size(), 2);
}

TEST_F(WithTracking, TheTaskbarRefreshTickPublishesThroughTheRefreshCycle)
{
    ws().refreshManagedWorkspaceTasks();
    realTracking->refreshRunningApps({ .publish = false });
    ASSERT_TRUE(model().runningApps().isEmpty());
    realTracking->desktopScanDidRefresh();
    EXPECT_EQ(model().runningApps().size(), 2);
    EXPECT_FALSE(ws().spaceSwitcher().desktopScanAwaitingRedraw());
}

TEST_F(WithTracking, ALaunchedApplicationIsScannedWithoutWaitingForATimer)
{
    ws().startModelObservers();
    advance(5);
    runDue();
    ASSERT_TRUE(model().initialWindowListReady());
    ASSERT_TRUE(model().scannedRunningApps());
    const qint32 viewer = desktop().addApplication(u"org.example.viewer"_s, u"Viewer"_s).pid;
    desktop().addWindow(viewer, u"Picture"_s);
    runDue(); // the launch's own turn, no timer
    QStringList scanned;
    for (const auto& item : *model().scannedRunningApps())
        scanned.append(item.name);
    EXPECT_TRUE(scanned.contains(u"Picture"_s)) << scanned.join(u", "_s).toStdString();
}

// A client whose process the system cannot name (a remote X client) comes keyed by its window:
// each such window is an application of its own, with a tab of its own as soon as it launches,
// never in one group with another, and gone with its window.
TEST_F(WithTracking, AWindowWithoutAProcessIsAnApplicationOfItsOwn)
{
    ws().startModelObservers();
    advance(5);
    runDue();
    ASSERT_TRUE(model().initialWindowListReady());
    const auto processless = [this](std::int32_t key, const QString& title) {
        sim::SimApplication app;
        app.pid = key;
        app.name = u"XLogo"_s;
        desktop().addApplication(std::move(app));
        desktop().addWindow(key, title);
    };
    processless(-0x0400001, u"xlogo"_s);
    processless(-0x0600001, u"xlogo"_s);
    runDue(); // the launches' own turns, no timer
    const auto remote = [this] {
        QList<std::int32_t> keys;
        for (const auto& item : *model().scannedRunningApps())
            if (item.processIdentifier < 0)
                keys.append(item.processIdentifier);
        return keys;
    };
    EXPECT_EQ(remote(), (QList<std::int32_t> { -0x0400001, -0x0600001 }));
    realTracking->refreshRunningApps({ .publish = true });
    int remoteEntries = 0;
    for (const auto& entry : realTracking->taskGroups().taskbarGroups(true, false)) {
        if (const auto* group = std::get_if<RunningAppGroup>(&entry.content)) {
            if (group->windows.first().processIdentifier < 0) {
                ++remoteEntries;
                EXPECT_EQ(group->windows.size(), 1);
            }
        } else if (std::get<RunningAppItem>(entry.content).processIdentifier < 0) {
            ++remoteEntries;
        }
    }
    EXPECT_EQ(remoteEntries, 2) << "grouping everything still leaves them apart";

    desktop().quitApplication(-0x0400001);
    advance(0.05); // the batch of processes that end
    EXPECT_EQ(remote(), QList<std::int32_t> { -0x0600001 });
}

TEST_F(WithTracking, ADragOrAResizeStopsTheRunningRefreshTimers)
{
    const auto& timers = ws().refreshTimers();
    ws().rescheduleRefreshTimers();
    ASSERT_TRUE(timers.windowScanTimer().isRunning());
    ASSERT_TRUE(timers.refreshTimer().isRunning());
    realTracking->taskbarRefreshes().suspendRefreshForTaskResize();
    EXPECT_FALSE(timers.windowScanTimer().isRunning());
    EXPECT_FALSE(timers.refreshTimer().isRunning());

    model().set(state::taskResizeSuspended, false);
    model().set(setting::backgroundTaskbarRefreshSeconds, 0.3);
    ws().rescheduleRefreshTimers();
    ws().restartBackgroundTaskbarRefreshTimer();
    ASSERT_TRUE(timers.backgroundTimer().isRunning());
    realTracking->taskbarRefreshes().suspendRefreshForTaskbarDrag();
    EXPECT_FALSE(timers.windowScanTimer().isRunning());
    EXPECT_FALSE(timers.backgroundTimer().isRunning()) << "a drag stops the background refresh too";
}

TEST_F(WithTracking, RebuildingTheTaskbarForgetsEveryWorkspacesSavedArrangement)
{
    model().set(setting::workspaceTaskbarBehavior, u"separate"_s);
    desktop().addDesktopSpace(u"Other"_s);
    ws().refreshManagedWorkspaceTasks();
    realTracking->refreshRunningApps({ .forceBadgeScan = true, .publish = true });
    ws().saveCurrentWorkspaceTaskbarState();
    const auto homeSpace = model().managedWorkspaceTasks().at(0).id;
    ASSERT_TRUE(ws().stateTables().hasTaskbarState(homeSpace));

    // Rebuilt while another workspace is current: the home workspace's arrangement goes too.
    desktop().switchToSpace(desktop().spaces().at(1).id);
    ws().refreshManagedWorkspaceTasks();
    realTracking->arrangementReset().rebuildTaskbar();
    EXPECT_FALSE(ws().stateTables().hasTaskbarState(homeSpace));
}

// The save runs every window-scan tick and skips its work while the model stands still; any
// change it reads, and a table taken or forgotten meanwhile, is saved again.
TEST_F(WithTracking, TheTaskbarStateIsSavedAgainWhenWhatItReadsChanges)
{
    model().set(setting::workspaceTaskbarBehavior, u"separate"_s);
    ws().refreshManagedWorkspaceTasks();
    realTracking->refreshRunningApps({ .forceBadgeScan = true, .publish = true });
    ASSERT_FALSE(model().runningApps().isEmpty());
    const auto first = model().runningApps().at(0).id;
    const auto space = model().managedWorkspaceTasks().at(0).id;
    const auto saved = [&] { return ws().stateTables().workspaceTaskbarStateTables().value(space); };
    ws().saveCurrentWorkspaceTaskbarState();
    ASSERT_TRUE(ws().stateTables().hasTaskbarState(space));
    EXPECT_TRUE(saved().taskWidthOverrides.isEmpty());

    model().set(state::taskWidthOverrides, DoubleMap { { first, 120.0 } });
    ws().saveCurrentWorkspaceTaskbarState();
    EXPECT_EQ(saved().taskWidthOverrides.value(first), 120.0) << "a changed width is saved";
    model().set(state::taskbarOverflowReturnLocked, !model().taskbarOverflowReturnLocked());
    ws().saveCurrentWorkspaceTaskbarState();
    EXPECT_EQ(saved().overflowReturnLocked, model().taskbarOverflowReturnLocked());

    ws().forgetWorkspaceTaskbarStates();
    ASSERT_FALSE(ws().stateTables().hasTaskbarState(space));
    ws().saveCurrentWorkspaceTaskbarState();
    EXPECT_TRUE(ws().stateTables().hasTaskbarState(space)) << "a forgotten table is saved again";
    EXPECT_EQ(saved().taskWidthOverrides.value(first), 120.0);
}

// The window-scan tick runs every second however long the desktop stands still: a tick with
// nothing new changes nothing and works nothing out again, while a window that opens is saved in
// the workspace's order by the ticks that follow.
TEST_F(WithTracking, AnIdleScanTickDoesNothingAndAChangedOneSaves)
{
    model().set(setting::workspaceTaskbarBehavior, u"separate"_s);
    ws().refreshManagedWorkspaceTasks();
    realTracking->refreshRunningApps({ .forceBadgeScan = true, .publish = true });
    ws().rescheduleRefreshTimers();
    const auto space = model().managedWorkspaceTasks().at(0).id;
    const auto saved = [&] { return ws().stateTables().workspaceTaskbarStateTables().value(space); };
    sim.clock.advanceSeconds(5);
    ASSERT_TRUE(ws().stateTables().hasTaskbarState(space));
    EXPECT_EQ(saved().taskOrder.size(), 2);

    const quint64 revision = model().revision();
    const int reads = realTracking->orderReads;
    sim.clock.advanceSeconds(5);
    EXPECT_EQ(model().revision(), revision) << "idle ticks change nothing";
    EXPECT_EQ(realTracking->orderReads, reads) << "idle ticks work nothing out again";

    desktop().addWindow(editor, u"Three"_s);
    sim.clock.advanceSeconds(5);
    ASSERT_EQ(model().runningApps().size(), 3);
    EXPECT_EQ(saved().taskOrder.size(), 3) << "the new window is saved in the order";
}

// A change a notification marks is drawn 0.05 s later, not at the next ticks: a burst of changes
// within that time is one publishing, the latest title of each window in it, and a desktop that
// stands still schedules nothing; nor does a hidden taskbar, whose notices wait.
TEST_F(WithTracking, AMarkedChangeIsPublishedAfterTheShortBatchAndABurstOnce)
{
    ws().refreshManagedWorkspaceTasks();
    realTracking->refreshRunningApps({ .forceBadgeScan = true, .publish = true });
    ws().rescheduleRefreshTimers();
    advance(5);
    ASSERT_EQ(publishedTitles(), (QStringList { u"Two"_s, u"One"_s }));
    EXPECT_FALSE(ws().refreshTimers().markedRefreshPending()) << "nothing changed";
    int publishings = 0;
    QObject counting;
    model().onChange(state::runningApps, &counting, [&] { ++publishings; });

    const auto one = desktop().windowTitled(u"One"_s)->number;
    for (const auto& title : { u"1"_s, u"12"_s, u"123"_s })
        desktop().setTitle(one, title);
    desktop().setTitle(desktop().windowTitled(u"Two"_s)->number, u"2"_s);
    runDue();
    EXPECT_TRUE(ws().refreshTimers().markedRefreshPending());
    advance(0.04);
    EXPECT_EQ(publishedTitles(), (QStringList { u"Two"_s, u"One"_s }));
    advance(0.01);
    EXPECT_EQ(publishedTitles(), (QStringList { u"2"_s, u"123"_s }));
    EXPECT_EQ(publishings, 1);

    model().set(state::taskbarIsHidden, true);
    desktop().setTitle(one, u"hidden"_s);
    runDue();
    EXPECT_FALSE(ws().refreshTimers().markedRefreshPending());
}

// Under the background reads the batch finds the application's answer there: a change is drawn
// in the one batch even when the answer there was is too old to be used.
TEST_F(WithTracking, UnderBackgroundReadsAMarkedChangeIsDrawnInOneBatch)
{
    model().set(setting::expertHeavyLoadMethodTwo, true);
    ws().refreshManagedWorkspaceTasks();
    realTracking->refreshRunningApps({ .forceBadgeScan = true, .publish = true });
    ws().rescheduleRefreshTimers();
    advance(5);
    ASSERT_EQ(publishedTitles(), (QStringList { u"Two"_s, u"One"_s }));

    desktop().setTitle(desktop().windowTitled(u"One"_s)->number, u"Uno"_s);
    runDue();
    advance(0.05);
    EXPECT_EQ(publishedTitles(), (QStringList { u"Two"_s, u"Uno"_s }));
}

TEST_F(WithTracking, ComingBackToAWorkspaceRestoresItsSavedArrangement)
{
    model().set(setting::workspaceTaskbarBehavior, u"separate"_s);
    desktop().addDesktopSpace(u"Other"_s);
    ws().refreshManagedWorkspaceTasks();
    realTracking->refreshRunningApps({ .forceBadgeScan = true, .publish = true });
    ASSERT_EQ(model().runningApps().size(), 2);
    const auto first = model().runningApps().at(0).id;
    const auto second = model().runningApps().at(1).id;
    model().set(state::taskWidthOverrides, DoubleMap { { first, 120.0 } });
    ws().saveCurrentWorkspaceTaskbarState();
    const auto homeSpace = model().managedWorkspaceTasks().at(0).id;
    ASSERT_TRUE(ws().stateTables().hasTaskbarState(homeSpace));

    desktop().switchToSpace(desktop().spaces().at(1).id);
    ws().refreshManagedWorkspaceTasks();
    model().set(state::taskWidthOverrides, DoubleMap());
    desktop().switchToSpace(desktop().spaces().at(0).id);
    ws().refreshManagedWorkspaceTasks();
    EXPECT_EQ(model().pendingWorkspaceTaskbarRestoreID(), homeSpace);
    realTracking->refreshRunningApps({ .publish = true });
    EXPECT_FALSE(model().pendingWorkspaceTaskbarRestoreID());
    EXPECT_EQ(model().taskWidthOverrides().value(first), 120.0);
    (void)second;
}

// The program's own way back to a workspace: the active-Space notice and the ticks, with the
// window list unchanged by the switch. The order the user gave each workspace comes back with
// it, and the ticks on the workspace come back to do not save the order left behind over it.
TEST_F(WithTracking, TheTicksBringBackEachWorkspacesOwnOrderWhenTheWindowsStayTheSame)
{
    model().set(setting::workspaceTaskbarBehavior, u"separate"_s);
    desktop().addDesktopSpace(u"Other"_s);
    ws().startModelObservers();
    ws().refreshManagedWorkspaceTasks();
    realTracking->refreshRunningApps({ .forceBadgeScan = true, .publish = true });
    ws().rescheduleRefreshTimers();
    advance(5);
    const QStringList homeOrder = realTracking->orderedTaskEntryIDs();
    ASSERT_EQ(homeOrder.size(), 2);
    const QStringList reversed { homeOrder.at(1), homeOrder.at(0) };

    desktop().switchToSpace(desktop().spaces().at(1).id);
    advance(5);
    model().set(setting::taskOrder, reversed);
    advance(5);
    ASSERT_EQ(realTracking->orderedTaskEntryIDs(), reversed);

    desktop().switchToSpace(desktop().spaces().at(0).id);
    advance(5);
    EXPECT_EQ(realTracking->orderedTaskEntryIDs(), homeOrder) << "the home workspace's order";
    desktop().switchToSpace(desktop().spaces().at(1).id);
    advance(5);
    EXPECT_EQ(realTracking->orderedTaskEntryIDs(), reversed) << "the other workspace's order";
}

// On a workspace seen for the first time there is no arrangement of its own to bring back: an
// order the user gives it at once, before the next tick, stays.
TEST_F(WithTracking, AnOrderGivenAtOnceOnAWorkspaceSeenForTheFirstTimeStays)
{
    model().set(setting::workspaceTaskbarBehavior, u"separate"_s);
    desktop().addDesktopSpace(u"Other"_s);
    ws().startModelObservers();
    ws().refreshManagedWorkspaceTasks();
    realTracking->refreshRunningApps({ .forceBadgeScan = true, .publish = true });
    ws().rescheduleRefreshTimers();
    advance(5);
    const QStringList homeOrder = realTracking->orderedTaskEntryIDs();
    ASSERT_EQ(homeOrder.size(), 2);
    const QStringList reversed { homeOrder.at(1), homeOrder.at(0) };

    desktop().switchToSpace(desktop().spaces().at(1).id);
    advance(5);
    EXPECT_FALSE(model().pendingWorkspaceTaskbarRestoreID()) << "nothing waits to be brought back";
    realTracking->taskOrder().moveTaskEntry(homeOrder.at(1), homeOrder.at(0), false);
    ASSERT_EQ(realTracking->orderedTaskEntryIDs(), reversed) << "the dropped order";
    advance(5);
    EXPECT_EQ(realTracking->orderedTaskEntryIDs(), reversed) << "the order given on arrival";
    desktop().switchToSpace(desktop().spaces().at(0).id);
    advance(5);
    EXPECT_EQ(realTracking->orderedTaskEntryIDs(), homeOrder) << "the home workspace's order";
    desktop().switchToSpace(desktop().spaces().at(1).id);
    advance(5);
    EXPECT_EQ(realTracking->orderedTaskEntryIDs(), reversed) << "the other workspace's order";

    // Back on the home workspace, an order given at once is kept too.
    desktop().switchToSpace(desktop().spaces().at(0).id);
    advance(0.5);
    realTracking->taskOrder().moveTaskEntry(homeOrder.at(1), homeOrder.at(0), false);
    advance(5);
    EXPECT_EQ(realTracking->orderedTaskEntryIDs(), reversed) << "the order given on coming back";
}

} // namespace

namespace {

TEST_F(WorkspacesFixture, ABackupThatDoesNotDecodeIsDroppedAndReported)
{
    defaults().setValue(u"restartWorkspaceBackup"_s, QByteArray("{\"taskbarTables\": 7"));
    QList<tracking::RuntimeIssue> issues;
    tracking::Tracking real(model(), platform(), alerts, requests,
        [&](const tracking::RuntimeIssue& issue) { issues.append(issue); });
    ws_ = std::make_unique<workspaces::Workspaces>(model(), platform(), real, alerts, presenter, options);

    EXPECT_FALSE(defaults().contains(u"restartWorkspaceBackup"_s));
    EXPECT_FALSE(model().restoredRestartWorkspaceBackup());
    EXPECT_TRUE(ws().stateTables().workspaceTaskbarStateTables().isEmpty());
    ASSERT_EQ(issues.size(), 1);
    EXPECT_EQ(issues[0].title, u"Workspace Backup Not Restored"_s);
    EXPECT_FALSE(issues[0].requestsRestart);
    ws_.reset();
}

} // namespace

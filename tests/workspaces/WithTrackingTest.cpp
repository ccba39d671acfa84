#include "workspaces/WorkspacesFixture.h"

#include "tracking/Tracking.h"
#include "tracking/accessibility/BackgroundAsk.h"
#include "tracking/order/ArrangementReset.h"
#include "tracking/refresh/TaskbarRefreshes.h"
#include "workspaces/state/WorkspaceStateTables.h"
#include "workspaces/switching/SpaceSwitcher.h"
#include "workspaces/timers/RefreshTimers.h"

using namespace deze;
using namespace deze::test;

namespace {

// The workspaces plugged into the real window tracking.
class WithTracking : public WorkspacesFixture {
protected:
    void SetUp() override
    {
        defaults().setValue(u"expertHeavyLoadMethodTwo"_s, false);
        realTracking = std::make_unique<tracking::Tracking>(model(), platform(), alerts, requests,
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

    std::unique_ptr<tracking::Tracking> realTracking;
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

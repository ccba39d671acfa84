#pragma once

#include "model/StateTypes.h"
#include "platform/Accessibility.h"
#include "platform/Scheduler.h"
#include "platform/WindowServer.h"
#include "platform/Workspace.h"
#include "workspaces/timers/RefreshTrigger.h"

#include <QObject>

#include <memory>
#include <optional>

namespace deze {
class AppModel;
}
namespace deze::shell {
class Alerts;
}
namespace deze::tracking {
class Tracking;
}
namespace deze::platform {
struct Platform;
class DefaultsDomain;
} // namespace deze::platform

namespace deze::workspaces {

class ModelStartup;
class WindowListWatchdog;
class RefreshTimers;
class ManagedSpacesReader;
class SpaceWindows;
class WorkspaceTaskList;
class WorkspacePlacement;
class WorkspaceStateTables;
class SpaceSwitcher;
class WorkspaceWindowActions;
class WorkspaceOpener;
class WorkspaceEntries;
class WindowOperations;
class CloseResultsPresenter;
class TaskbarHooks;
class PermissionSetupFlags;

struct WorkspacesOptions {
    // "--deze-legacy-permission-reset" was on the command line.
    bool legacyPermissionReset = false;
    // What the taskbar-refresh tick samples; none: nothing.
    TaskbarHooks* taskbarHooks = nullptr;
    // The permission onboarding's flags; none: its window is never pending at the start.
    PermissionSetupFlags* permissionSetup = nullptr;
};

// The refresh cycle and the workspaces: the model's start-up and observers, its refresh timers,
// the Spaces and the workspace list, per-workspace taskbar state, placement, switching Spaces and
// opening workspaces. Each area lives in its own class; this holds them and carries their
// operations under their names. Main thread only.
class Workspaces final : public QObject, private RefreshTrigger {
    Q_OBJECT
public:
    using Options = WorkspacesOptions;

    // Answers what window tracking asks of its refresh cycle (tracking::RefreshCycle), until it
    // goes. `closeResults` shows the close refusals and failures.
    Workspaces(AppModel& model, platform::Platform& platform, tracking::Tracking& tracking,
        shell::Alerts& alerts, CloseResultsPresenter& closeResults, Options options = {},
        QObject* parent = nullptr);
    ~Workspaces() override;

    // --- start-up and system observers ---------------------------------------------------------
    void startModelObservers();
    // The model's teardown at quit: observers off, timers stopped, pending tasks cancelled.
    void stopModel();
    void removeTasksOfProcess(qint32 pid);
    bool isCurrentWorkspaceNonDesktop() const;
    void updateInactiveReason(const QString& reason, bool inactive);

    // --- refresh timers ------------------------------------------------------------------------
    void rescheduleRefreshTimers();
    void invalidateRefreshTimers(bool includingBackground);
    void restartWindowScanTimer(bool fireNow);
    void restartRefreshTimer(std::optional<double> firstFireDelay = std::nullopt);
    void restartBackgroundTaskbarRefreshTimer();
    void updateWorkspaceTitleResolveTimer();
    void setTaskbarHidden(bool hidden);
    // The delayed action refresh: waits `actionRefreshDelayMS`, then runs what `actionRefreshMode`
    // says. Cancelling the handle before it runs drops it.
    platform::TimerHandle startDelayedActionRefresh();

    // --- Spaces and the workspace list ---------------------------------------------------------
    std::optional<WorkspaceList> readManagedWorkspaceTasks();
    static bool isFullScreenTileEntry(const platform::SpaceTile& tile);
    void refreshManagedWorkspaceTasks();
    void resolveWorkspaceTitle(const ManagedWorkspaceTask& workspace) override;
    std::optional<QSet<quint32>> windowNumbersInSpace(const ManagedWorkspaceTask& workspace);
    PidSet processIDsInWorkspace(const ManagedWorkspaceTask& workspace);
    std::optional<platform::RunningApplication> runningApplicationForWorkspace(
        const ManagedWorkspaceTask& workspace);

    // --- per-workspace taskbar state -----------------------------------------------------------
    void saveCurrentWorkspaceColorTable() override;
    void saveCurrentWorkspaceTaskbarState();
    void clearForcedUngroupedWindows();
    void forgetWorkspaceTaskbarStates();
    // Puts the saved colours and arrangement of the current workspace back when it is pending
    // (the central refresh calls it).
    void restorePendingWorkspaceState();
    void saveRestartWorkspaceBackup();

    // --- placement -----------------------------------------------------------------------------
    void placeWorkspaceTask(const ManagedWorkspaceTask& task, const ManagedWorkspaceTask& host);
    void placeWorkspacesForDesktopBehavior();
    void moveWorkspaceTask(const ManagedWorkspaceTask& task, const ManagedWorkspaceTask& host);

    // --- switching and opening -----------------------------------------------------------------
    void switchToManagedWorkspace(const ManagedWorkspaceTask& target);
    void switchToWorkspace(const ManagedWorkspaceTask& target);
    void desktopScanDidRefresh() override;
    bool desktopScanCycleInProgress() const override;
    void completePendingWorkspaceSwitch();
    std::optional<platform::AXElement> activateWindowOnWorkspace(const ManagedWorkspaceTask& workspace);
    void confirmQuitWorkspaceApplications(const ManagedWorkspaceTask& workspace);
    void quitWorkspaceApplications(const ManagedWorkspaceTask& workspace);
    void openWorkspace(const ManagedWorkspaceTask& target);

    // --- entries for the taskbar and the switcher ----------------------------------------------
    QList<TaskbarEntry> workspaceGroupEntries() const;
    WorkspaceList workspaceTasksForSwitcher() const;
    QList<TaskbarEntry> sortTaskbarEntriesByTaskOrder(const QList<TaskbarEntry>& entries);

    // The first current and the first desktop entry of the list.
    std::optional<ManagedWorkspaceTask> currentWorkspace() const;
    std::optional<ManagedWorkspaceTask> desktopWorkspace() const;

    // --- window and application actions, closing ----------------------------------------------
    // Minimizing, hiding, Show Desktop and the close operations, under their own names.
    WindowOperations& windowOperations() { return *windowOperations_; }

    // The inner objects, for their tests.
    WorkspaceStateTables& stateTables() { return *states_; }
    RefreshTimers& refreshTimers() { return *timers_; }
    SpaceSwitcher& spaceSwitcher() { return *switcher_; }
    const ModelStartup& modelStartup() const { return *startup_; }
    const WindowListWatchdog& windowListWatchdog() const { return *watchdog_; }

private:
    void watchSettings();
    // Answers tracking's refresh cycle port.
    void answerRefreshCycle();
    // What the refresh timers set going in window tracking.
    void refreshRunningApps(tracking::RefreshRequest request) override;
    void runTaskbarShowScan() override;
    void revealTaskbarFresh() override;
    void setAXObserverDeliverySuspended(bool suspended) override;
    void markObservedApplicationsDirty() override;
    void postHeavyLoadDotsDrawnIfNeeded(const PidSet& previous) override;

    AppModel& model_;
    platform::Platform& platform_;
    Options options_;
    tracking::Tracking& tracking_;
    shell::Alerts& alerts_;
    CloseResultsPresenter& closeResults_;
    bool started_ = false;
    // Wakes a resting refresh tick; gone before the timers are.
    QMetaObject::Connection revisedWake_;

    std::unique_ptr<ModelStartup> startup_;
    std::unique_ptr<WindowListWatchdog> watchdog_;
    std::unique_ptr<RefreshTimers> timers_;
    std::unique_ptr<ManagedSpacesReader> spaces_;
    std::unique_ptr<SpaceWindows> spaceWindows_;
    std::unique_ptr<WorkspaceTaskList> list_;
    std::unique_ptr<WorkspacePlacement> placement_;
    std::unique_ptr<WorkspaceStateTables> states_;
    std::unique_ptr<SpaceSwitcher> switcher_;
    std::unique_ptr<WorkspaceWindowActions> windowActions_;
    std::unique_ptr<WorkspaceOpener> opener_;
    std::unique_ptr<WorkspaceEntries> entries_;
    // Window and application actions, closing.
    std::unique_ptr<WindowOperations> windowOperations_;
};

} // namespace deze::workspaces

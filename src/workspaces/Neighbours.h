#pragma once

#include "model/StateTypes.h"
#include "platform/InputEvents.h"
#include "tracking/RefreshRequest.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace deze::workspaces {

// What the refresh cycle and the workspaces need of window tracking: its central refresh and the
// bookkeeping of the taskbar's tasks.
class TrackingCalls {
public:
    virtual ~TrackingCalls() = default;

    virtual void refreshRunningApps(tracking::RefreshRequest request) = 0;
    virtual void refreshTabTimestamps() = 0;
    virtual void updateTabTimestamps(const TaskList& items) = 0;
    virtual RunningAppItem makeWorkspaceTaskItem(const ManagedWorkspaceTask& task) = 0;
    virtual void reconcileWorkspaceTaskState(const WorkspaceList& tasks) = 0;
    virtual QStringList orderedTaskEntryIDs() = 0;
    virtual StringSet currentWorkspaceScopeIDs() = 0;
    virtual void pruneEmptyCustomGroups() = 0;
    virtual void saveCustomGroups() = 0;
    virtual void checkAccessibilityTrust() = 0;
    virtual void showPermissionSetup(bool reset) = 0;
    virtual void setAXObserverDeliverySuspended(bool suspended) = 0;
    // The processes that have an Accessibility observer.
    virtual PidSet observedApplicationPIDs() = 0;
    // The scan of the taskbar-show refresh, as its settings say.
    virtual void runTaskbarShowScan() = 0;
    virtual void revealFreshRefresh() = 0;
    virtual void postHeavyLoadDotsDrawnIfNeeded(const PidSet& pids) = 0;
    virtual void scheduleActionRefresh() = 0;
    virtual QString customLauncherID(const QString& path) = 0;
    // The Dock gesture rebuilt with its HID record; nothing when it cannot be built.
    virtual std::optional<platform::SyntheticEvent> attachDockSwipeHIDPayload(
        const platform::SyntheticEvent& event)
        = 0;
    // The launchers' local icon store.
    virtual void saveQuicklyLaunchLocalIcon(const QImage& image, const QString& key) = 0;
};

// What the refresh cycle drives in the taskbar's views: the CPU meter and the magnification engine.
class TaskbarHooks {
public:
    virtual ~TaskbarHooks() = default;

    virtual void sampleCPUUsage() = 0;
    virtual void setSwellTaskbarVisible(bool visible) = 0;
    virtual void startSwellMonitoring() = 0;
    virtual void scheduleSwellUpdate() = 0;
    virtual void stopSwellMonitoring() = 0;
    virtual void removeAllSwellSurfaces() = 0;
};

// The permission onboarding's window and flags.
class PermissionOnboarding {
public:
    virtual ~PermissionOnboarding() = default;

    virtual bool usesNewPermissionOnboarding() = 0;
    virtual bool isPermissionSetupPending() = 0;
    virtual bool shouldPresentPermissionSetup(bool accessibilityTrusted) = 0;
    // The permission window was presented in this run, is queued, or exists.
    virtual bool permissionWindowPresentedOrQueued() = 0;
};

} // namespace deze::workspaces

// --- window and application actions, closing ----------------------------------------------------
namespace deze::workspaces {

// What the window and application actions and the close operations need of window tracking beyond
// TrackingCalls: task activation and hiding, the recent-window record, the per-Space hiding, the
// launchers' raise and a task's full-screen workspace.
class ActionCalls {
public:
    virtual ~ActionCalls() = default;

    virtual void activateTask(const RunningAppItem& item, bool minimizeWhenActive) = 0;
    virtual void hideTaskWindow(const RunningAppItem& item) = 0;
    virtual void recordActiveWindow(const RunningAppItem& item) = 0;
    virtual void openApplicationAtURL(
        const QString& bundlePath, const std::optional<QString>& bundleIdentifier)
        = 0;
    virtual void raiseFocusedWindowOfApplication(const QString& bundleIdentifier) = 0;
    // True when the current workspace was not a desktop one and the move to the desktop started;
    // `completion` runs once that move has settled.
    virtual bool showDesktopWorkspace(std::function<void()> completion) = 0;
    virtual void hideWorkspaceApplications(const std::optional<PidSet>& processIdentifiers) = 0;
    // The full-screen workspace that holds the task, when there is one.
    virtual std::optional<ManagedWorkspaceTask> spaceOfTaskEntry(const RunningAppItem& item) = 0;
};

// The permission window's pause: a reset runs or a restart is pending.
class PermissionPause {
public:
    virtual ~PermissionPause() = default;
    virtual bool isPermissionPaused() = 0;
};

// The small always-on-top panel that shows close refusals and failures without taking focus.
class CloseResultsPresenter {
public:
    virtual ~CloseResultsPresenter() = default;
    virtual void showCloseResults(const QString& message) = 0;
};

} // namespace deze::workspaces

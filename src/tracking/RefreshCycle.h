#pragma once

#include "model/TaskRecords.h"

namespace deze::tracking {

// What window tracking needs of the refresh cycle and the workspaces. The workspaces component
// implements it and hands itself to Tracking::setRefreshCycle; without one, each call is the
// plain answer given at its use in Tracking.
class RefreshCycle {
public:
    virtual ~RefreshCycle() = default;

    // The publishing pass of the taskbar-refresh tick: copies the scanned list to the published one.
    virtual void desktopScanDidRefresh() = 0;
    // Runs the pending switch to a managed workspace once the desktop scan cycle has published.
    virtual void completePendingWorkspaceSwitch() = 0;
    // Stores the current workspace's arrangement into its per-workspace state record.
    virtual void saveCurrentWorkspaceTaskbarState() { }

    // --- window actions, suspension, re-apply and teardown ---
    // Reads the Spaces into the workspace list again.
    virtual void refreshManagedWorkspaceTasks() { }
    virtual void switchToManagedWorkspace(const ManagedWorkspaceTask& target) { (void)target; }
    // Restarts the window-scan and taskbar-refresh timers as the settings say.
    virtual void rescheduleRefreshTimers() { }
    // Stops the window-scan and taskbar-refresh timers, and the background timer when asked.
    virtual void invalidateRefreshTimers(bool includingBackground) { (void)includingBackground; }
    virtual void clearForcedUngroupedWindows() { }
    // Observers off, timers stopped, pending start-up work cancelled.
    virtual void stopModel() { }
    // Forgets every per-workspace taskbar state (the full reset of the arrangement).
    virtual void forgetWorkspaceTaskbarStates() { }
    // --- end of window actions, suspension, re-apply and teardown ---
};

} // namespace deze::tracking

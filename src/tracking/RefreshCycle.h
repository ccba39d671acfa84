#pragma once

#include "model/TaskRecords.h"

namespace deze::tracking {

// What window tracking needs of the refresh cycle and the workspaces, each one called. The
// workspaces component implements it and hands itself to Tracking::setRefreshCycle; until then
// tracking gives the plain answer at each use.
class RefreshCycle {
public:
    virtual ~RefreshCycle() = default;

    // The publishing pass of the taskbar-refresh tick: copies the scanned list to the published one.
    virtual void desktopScanDidRefresh() = 0;
    // Runs the pending switch to a managed workspace once the desktop scan cycle has published.
    virtual void completePendingWorkspaceSwitch() = 0;
    // Stores the current workspace's arrangement into its per-workspace state record.
    virtual void saveCurrentWorkspaceTaskbarState() = 0;

    // Reads the Spaces into the workspace list again.
    virtual void refreshManagedWorkspaceTasks() = 0;
    virtual void switchToManagedWorkspace(const ManagedWorkspaceTask& target) = 0;
    // Restarts the window-scan and taskbar-refresh timers as the settings say.
    virtual void rescheduleRefreshTimers() = 0;
    // Stops the window-scan and taskbar-refresh timers, and the background timer when asked.
    virtual void invalidateRefreshTimers(bool includingBackground) = 0;
    virtual void clearForcedUngroupedWindows() = 0;
    // Observers off, timers stopped, pending start-up work cancelled.
    virtual void stopModel() = 0;
    // Forgets every per-workspace taskbar state (the full reset of the arrangement).
    virtual void forgetWorkspaceTaskbarStates() = 0;
};

} // namespace deze::tracking

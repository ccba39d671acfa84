#pragma once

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
};

} // namespace deze::tracking

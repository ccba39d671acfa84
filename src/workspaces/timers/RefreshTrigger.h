#pragma once

#include "model/StateTypes.h"
#include "tracking/RefreshRequest.h"

namespace deze::workspaces {

// What the refresh timers' ticks and the taskbar's hiding and showing set going, outside the
// timers themselves.
class RefreshTrigger {
public:
    virtual ~RefreshTrigger() = default;

    // The scan tick's capture of the current workspace's colours and arrangement.
    virtual void saveCurrentWorkspaceColorTable() = 0;
    virtual void saveCurrentWorkspaceTaskbarState() = 0;
    // Reads the Spaces into the workspace list again.
    virtual void refreshManagedWorkspaceTasks() = 0;
    virtual void resolveWorkspaceTitle(const ManagedWorkspaceTask& workspace) = 0;
    // The publishing pass of the refresh tick, and whether a desktop scan cycle awaits it.
    virtual void desktopScanDidRefresh() = 0;
    virtual bool desktopScanCycleInProgress() const = 0;
    // Window tracking's central refresh, its scan when the taskbar is shown and its fresh reveal.
    virtual void refreshRunningApps(tracking::RefreshRequest request) = 0;
    virtual void runTaskbarShowScan() = 0;
    virtual void revealTaskbarFresh() = 0;
    // The observers' event delivery while the taskbar is hidden.
    virtual void setAXObserverDeliverySuspended(bool suspended) = 0;
    // Every observed application is scanned again on the next refresh.
    virtual void markObservedApplicationsDirty() = 0;
    virtual void postHeavyLoadDotsDrawnIfNeeded(const PidSet& previous) = 0;
};

} // namespace deze::workspaces

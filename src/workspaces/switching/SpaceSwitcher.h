#pragma once

#include "model/StateTypes.h"
#include "workspaces/timers/Deferred.h"

namespace deze {
class AppModel;
}
namespace deze::platform {
struct Platform;
}
namespace deze::tracking {
class Tracking;
}

namespace deze::workspaces {

class WorkspaceWindowActions;
class SpaceWindows;
class WorkspaceTaskList;

// Every switch to another Space: by activating a window on it, by Control+arrow presses, by the
// Dock's swipe gesture, or (where the system allows it) directly; with the snapshot switch through
// the desktop workspace and the desktop scan cycle around it.
class SpaceSwitcher {
public:
    // `legacyPermissionReset`: the permission flow is the older one whatever the settings say.
    SpaceSwitcher(AppModel& model, platform::Platform& platform, tracking::Tracking& tracking,
        WorkspaceWindowActions& windowActions, SpaceWindows& spaceWindows, WorkspaceTaskList& list,
        bool legacyPermissionReset);

    void switchToManagedWorkspace(const ManagedWorkspaceTask& target) { switchTo(target, true); }
    void switchToWorkspace(const ManagedWorkspaceTask& target);
    // The publishing pass of the taskbar-refresh tick.
    void desktopScanDidRefresh();
    // Its list is published (or was already): a desktop scan cycle under way ends.
    void desktopScanPublished();
    void completePendingWorkspaceSwitch();

    // The desktop scan cycle: a refresh started on the desktop, open until its list is published
    // (when a refresh that does not publish started it, it awaits the publishing pass).
    void startDesktopScanCycle(bool publish);
    // Told of every start: the publishing pass that ends it must come.
    void onDesktopScanCycleStart(std::function<void()> handler) { cycleStarted_ = std::move(handler); }
    // The cycle's list is published: kept as the last good desktop list, and a switch that waited
    // for it goes on.
    void finishDesktopScanCycle();
    // The cycle is given up (its list was replaced), with the switch that waited for it.
    void abandonDesktopScanCycle();
    bool desktopScanCycleInProgress() const { return scanCycleInProgress_; }
    bool desktopScanAwaitingRedraw() const { return scanAwaitingRedraw_; }
    // The switch that waits for the cycle.
    const OptionalString& pendingWorkspaceSwitchID() const { return pendingSwitchID_; }
    // A snapshot switch is passing through the desktop.
    bool snapshotSwitchInProgress() const { return snapshotSwitchInProgress_; }

private:
    void switchTo(const ManagedWorkspaceTask& target, bool snapshotAllowed);
    bool postLegacyDockSwipe(bool forward);
    bool postDockSwipe(bool forward);
    void activateWorkspaceWindow(const ManagedWorkspaceTask& target);
    void noteRecentWorkspace(const ManagedWorkspaceTask& target);
    void finishSnapshotSwitch(const ManagedWorkspaceTask& target);
    void refreshWorkspacesAfterDelay(double seconds);
    double swipeDirectionFactor();
    // The Accessibility permission flow, when a switch finds the permission missing.
    void runPermissionFlow();

    AppModel& model_;
    platform::Platform& platform_;
    tracking::Tracking& tracking_;
    WorkspaceWindowActions& windowActions_;
    SpaceWindows& spaceWindows_;
    WorkspaceTaskList& list_;
    bool legacyPermissionReset_;
    Deferred deferred_;
    bool scanCycleInProgress_ = false;
    bool scanAwaitingRedraw_ = false;
    OptionalString pendingSwitchID_;
    std::function<void()> cycleStarted_;
    bool snapshotSwitchInProgress_ = false;
};

} // namespace deze::workspaces

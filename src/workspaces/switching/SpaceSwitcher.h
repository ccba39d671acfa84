#pragma once

#include "model/StateTypes.h"

namespace deze::workspaces {

class Workspaces;

// Every switch to another Space: by activating a window on it, by Control+arrow presses, by the
// Dock's swipe gesture, or (where the system allows it) directly; with the snapshot switch through
// the desktop workspace and the desktop scan cycle around it.
class SpaceSwitcher {
public:
    explicit SpaceSwitcher(Workspaces& workspaces) : ws_(workspaces) { }

    void switchToManagedWorkspace(const ManagedWorkspaceTask& target) { switchTo(target, true); }
    void switchToWorkspace(const ManagedWorkspaceTask& target);
    void desktopScanDidRefresh();
    void completePendingWorkspaceSwitch();

private:
    void switchTo(const ManagedWorkspaceTask& target, bool snapshotAllowed);
    bool postLegacyDockSwipe(bool forward);
    bool postDockSwipe(bool forward);
    void activateWorkspaceWindow(const ManagedWorkspaceTask& target);
    void noteRecentWorkspace(const ManagedWorkspaceTask& target);
    void finishSnapshotSwitch(const ManagedWorkspaceTask& target);
    void refreshWorkspacesAfterDelay(double seconds);
    double swipeDirectionFactor();

    Workspaces& ws_;
};

} // namespace deze::workspaces

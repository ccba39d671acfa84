#pragma once

#include "tracking/refresh/ForwardingRefreshStages.h"

namespace deze::workspaces {

class Workspaces;

// The stages of the central refresh that belong to the workspaces (the desktop scan cycle and the
// restore of a workspace's saved arrangement); every other stage goes to the stages it wraps.
class WorkspaceRefreshStages final : public tracking::ForwardingRefreshStages {
public:
    WorkspaceRefreshStages(Workspaces& workspaces, tracking::RefreshStages& inner)
        : ForwardingRefreshStages(inner), ws_(workspaces)
    { }

    // Ours.
    bool startDesktopScanCycle(bool publish) override;
    void restorePendingWorkspaceTaskbarState(const TaskList& ordered) override;
    void updatePerTaskBookkeeping(const TaskList& sorted) override;
    void finishDesktopScanCycle(bool cycleStarted, bool publish) override;

private:
    Workspaces& ws_;
};

} // namespace deze::workspaces

#pragma once

#include "tracking/refresh/ForwardingRefreshStages.h"

namespace deze {
class AppModel;
}

namespace deze::workspaces {

class SpaceSwitcher;
class WorkspaceStateTables;

// The stages of the central refresh that belong to the workspaces (the desktop scan cycle and the
// restore of a workspace's saved arrangement); every other stage goes to the stages it wraps.
class WorkspaceRefreshStages final : public tracking::ForwardingRefreshStages {
public:
    WorkspaceRefreshStages(const AppModel& model, SpaceSwitcher& switcher, WorkspaceStateTables& states,
        tracking::RefreshStages& inner)
        : ForwardingRefreshStages(inner), model_(model), switcher_(switcher), states_(states)
    { }

    // Ours.
    bool startDesktopScanCycle(bool publish) override;
    void restorePendingWorkspaceTaskbarState(const TaskList& ordered) override;
    void updatePerTaskBookkeeping(const TaskList& sorted) override;
    void finishDesktopScanCycle(bool cycleStarted, bool publish) override;

private:
    const AppModel& model_;
    SpaceSwitcher& switcher_;
    WorkspaceStateTables& states_;
};

} // namespace deze::workspaces

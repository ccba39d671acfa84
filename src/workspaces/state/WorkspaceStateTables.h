#pragma once

#include "workspaces/state/WorkspaceTaskbarState.h"

namespace deze::workspaces {

class Workspaces;

// Each workspace's own taskbar arrangement and hand-picked tab colours: captured while it is
// current, put back when it is current again, and carried across a controlled restart.
class WorkspaceStateTables {
public:
    explicit WorkspaceStateTables(Workspaces& workspaces);

    void saveCurrentWorkspaceColorTable();
    void saveCurrentWorkspaceTaskbarState();
    void clearForcedUngroupedWindows();
    void restorePendingWorkspaceState();
    // The two halves of the restore, for the tasks that exist.
    void restorePendingColors(const TaskList& existing);
    void restorePendingTaskbarState(const TaskList& existing);
    void saveRestartWorkspaceBackup();

    bool hasTaskbarState(const QString& workspaceID) const { return tables_.contains(workspaceID); }
    const WorkspaceTaskbarStateTables& workspaceTaskbarStateTables() const { return tables_; }
    void pruneTaskbarStates(const StringSet& ids);

private:
    void loadRestartWorkspaceBackup();

    Workspaces& ws_;
    WorkspaceTaskbarStateTables tables_;
};

} // namespace deze::workspaces

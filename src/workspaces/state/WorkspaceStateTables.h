#pragma once

#include "workspaces/state/WorkspaceTaskbarState.h"

#include <optional>
#include <utility>

namespace deze {
class AppModel;
}
namespace deze::tracking {
class Tracking;
}

namespace deze::workspaces {

// Each workspace's own taskbar arrangement and hand-picked tab colours: captured while it is
// current, put back when it is current again, and carried across a controlled restart.
class WorkspaceStateTables {
public:
    WorkspaceStateTables(AppModel& model, tracking::Tracking& tracking);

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
    void forgetTaskbarStates() { tables_.clear(); }

    // What went wrong with the last restart's backup, once: it did not decode and was dropped.
    std::optional<QString> takeBackupProblem() { return std::exchange(backupProblem_, std::nullopt); }

private:
    void loadRestartWorkspaceBackup();

    AppModel& model_;
    tracking::Tracking& tracking_;
    WorkspaceTaskbarStateTables tables_;
    // The model's revision and the workspace of the last save: with the model unchanged and the
    // table still there, a save would store what is stored already.
    std::optional<std::pair<quint64, QString>> lastSave_;
    std::optional<QString> backupProblem_;
};

} // namespace deze::workspaces

#pragma once

#include "taskbar/TaskActions.h"

namespace deze::workspaces {

class WindowOperations;

// The task buttons' actions that belong to the close operations.
class WorkspaceTaskActions final : public TaskActions {
public:
    explicit WorkspaceTaskActions(WindowOperations& ops) : ops_(ops) { }

    void confirmBulkCloseOperation(int scope, const std::optional<QSet<qint32>>& processIdentifiers) override;

private:
    WindowOperations& ops_;
};

} // namespace deze::workspaces

/*
 * Passes the task buttons' bulk close request on to the window operations, which must outlive this
 * object.
 */
#include "workspaces/WorkspaceTaskActions.h"

#include "workspaces/WindowOperations.h"

namespace deze::workspaces {

void WorkspaceTaskActions::confirmBulkCloseOperation(
    int scope, const std::optional<QSet<qint32>>& processIdentifiers)
{
    ops_.confirmBulkCloseOperation(scope, processIdentifiers);
}

} // namespace deze::workspaces

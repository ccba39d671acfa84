#include "taskbar/TaskActions.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcTaskActions, "deze.taskbar.actions")

namespace deze {

void UnwiredTaskActions::confirmBulkCloseOperation(
    int scope, const std::optional<QSet<qint32>>& processIdentifiers)
{
    qCDebug(lcTaskActions) << "bulk close not wired yet; scope" << scope << "processes"
                           << (processIdentifiers ? processIdentifiers->size() : -1);
}

} // namespace deze

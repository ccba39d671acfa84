/*
 * Picks the title of a task row slot by the kind of its content; a kind without an overload in the
 * visitor fails to compile.
 */
#include "model/TaskRecords.h"

namespace deze {

QString TaskbarEntry::displayTitle() const
{
    struct Title {
        QString operator()(const RunningAppItem& window) const { return window.name; }
        QString operator()(const RunningAppGroup& group) const
        {
            // A custom group keeps its own name even with a single window.
            if (!group.isCustom && group.windows.size() == 1)
                return group.windows.front().name;
            return group.appName;
        }
        QString operator()(const ManagedWorkspaceTask& workspace) const { return workspace.name; }
        QString operator()(const WorkspaceGroup&) const { return QStringLiteral("Workspaces"); }
    };
    return std::visit(Title {}, content);
}

} // namespace deze

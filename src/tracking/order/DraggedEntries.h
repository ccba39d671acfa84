#pragma once

#include "model/StateTypes.h"

namespace deze {
class AppModel;
}

namespace deze::tracking {

class TaskGroups;
class WorkspaceTaskItems;

// What a dragged taskbar entry stands for. The drag carries one string: "group::" + a group id,
// "groupwindow::" + a task id, "workspace::" + a workspace id, or a plain task id.
class DraggedEntries {
public:
    DraggedEntries(const AppModel& model, const TaskGroups& groups, const WorkspaceTaskItems& workspaceItems)
        : model_(model), groups_(groups), workspaceItems_(workspaceItems)
    { }

    TaskList draggedTaskItems(const QString& entry) const;
    // The running tasks followed by the items of every managed workspace (not only the current row).
    TaskList taskItemsWithAllWorkspaces() const;
    // The Quickly Launch identifier of a custom launch path.
    static QString customLauncherID(const QString& path);

private:
    TaskList itemsWithID(const QString& id) const;

    const AppModel& model_;
    const TaskGroups& groups_;
    const WorkspaceTaskItems& workspaceItems_;
};

// The process identifier of an automatic group's rest (EntryId::rest): decimal, 32 bits, nothing else.
std::optional<qint32> parsePid(QStringView text);

} // namespace deze::tracking

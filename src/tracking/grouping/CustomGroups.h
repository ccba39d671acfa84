#pragma once

#include "model/StateTypes.h"

#include <functional>

namespace deze {
class AppModel;
}
namespace deze::shell {
class Alerts;
}
namespace deze::appearance {
class LiveTabColors;
}

namespace deze::tracking {

class TaskGroups;
class DraggedEntries;
class WorkspaceTaskItems;

// The user's hand-made grouping: custom groups, windows taken out of their application's group,
// applications forced into a group, and their storage in the user defaults.
class CustomGroups {
public:
    CustomGroups(AppModel& model, const TaskGroups& groups, const DraggedEntries& dragged,
        const WorkspaceTaskItems& workspaceItems, appearance::LiveTabColors& colors,
        std::function<shell::Alerts*()> alerts);

    void createCustomGroup(const TaskList& tasks);
    void addTasksToCustomGroup(const TaskList& tasks, const RunningAppGroup& group);
    void groupDroppedEntryIntoGroup(const QString& draggedEntry, const RunningAppGroup& group);
    void groupDroppedEntryWithTask(const QString& draggedEntry, const QString& targetTaskID);
    void ungroupWorkspaceTask(const ManagedWorkspaceTask& workspace);
    void returnTaskToApplicationGroup(const RunningAppItem& task);
    void resetApplicationGrouping(const RunningAppItem& task);
    void regroupTaskWithApplication(const RunningAppItem& task);
    // Every window of the group on its own, out of any custom group.
    void ungroupTaskGroup(const RunningAppGroup& group);
    // The same, each tab without its title and in a colour of its own.
    void ungroupTaskGroupWithoutTitles(const RunningAppGroup& group);
    void pruneEmptyCustomGroups();
    void saveCustomGroups();

    // A fresh group key: an upper-case UUID.
    static QString newGroupKey();

private:
    // Names a new group and gives it the default glyph; returns its key.
    QString makeNamedGroup();
    void join(const TaskList& tasks, const QString& key);
    void pruneAndSave();

    AppModel& model_;
    const TaskGroups& groups_;
    const DraggedEntries& dragged_;
    const WorkspaceTaskItems& workspaceItems_;
    appearance::LiveTabColors& colors_;
    std::function<shell::Alerts*()> alerts_;
};

inline const QString customGroupIconHuesKey = QStringLiteral("customGroupIconHues");

} // namespace deze::tracking

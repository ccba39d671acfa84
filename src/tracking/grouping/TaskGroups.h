#pragma once

#include "model/StateTypes.h"

#include <QHash>

#include <optional>

namespace deze {
class AppModel;
}

namespace deze::tracking {

class WorkspaceTaskItems;

// The taskbar's slots from the flat task list: single tasks, automatic groups of one
// application's windows, custom groups and workspace tasks. A pure computation over the model's
// current state; nothing is cached or written.
class TaskGroups {
public:
    TaskGroups(const AppModel& model, const WorkspaceTaskItems& workspaceItems);

    // The running tasks followed by the items of the workspaces on the current task row.
    TaskList allTaskItems() const;
    // The slots of the task row, in input order.
    QList<TaskbarEntry> taskbarGroups(bool groupAll, bool includeWorkspaceItems) const;
    // The custom groups of allTaskItems, in order of their first member.
    QList<RunningAppGroup> customTaskGroups() const;
    // The windows of runningApps gathered by process (process 0 included).
    QList<RunningAppGroup> automaticGroups() const;
    // Whether the grouping policy groups the application of this name.
    bool policyGroupsApplication(const QString& appName) const;

    // Buckets of tasks, keys in order of first appearance.
    struct Buckets {
        QStringList order;
        QHash<QString, TaskList> tasks;
        void add(const QString& key, const RunningAppItem& task);
    };
    std::optional<RunningAppGroup> makeCustomGroup(const QString& key, const Buckets& buckets) const;
    QList<TaskbarEntry> zudizovModeEntries(bool includeWorkspaceItems) const;

private:
    // The custom group key of a task whose group has a name.
    std::optional<QString> customKeyOf(const RunningAppItem& task) const;
    TaskbarEntry plainEntry(const RunningAppItem& task) const;
    TaskbarEntry zudizovEntryForBucket(const QString& key, const TaskList& bucket) const;
    RunningAppGroup customGroup(const QString& key, const TaskList& members) const;

    const AppModel& model_;
    const WorkspaceTaskItems& workspaceItems_;
};

} // namespace deze::tracking

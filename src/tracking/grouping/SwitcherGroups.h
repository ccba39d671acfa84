#pragma once

#include "model/StateTypes.h"

namespace deze {
class AppModel;
}

namespace deze::tracking {

class TaskGroups;

// The switcher's priority and regular groups, and the order of the windows inside a group.
class SwitcherGroups {
public:
    SwitcherGroups(const AppModel& model, const TaskGroups& groups) : model_(model), groups_(groups) { }

    std::pair<QList<RunningAppGroup>, QList<RunningAppGroup>> pivoSwitcherGroups() const;
    TaskList groupStackSortingOrder(const TaskList& windows, const QString& sorting) const;

private:
    const AppModel& model_;
    const TaskGroups& groups_;
};

} // namespace deze::tracking

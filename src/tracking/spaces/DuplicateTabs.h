#pragma once

#include "model/StateTypes.h"

#include <QSet>

namespace deze::tracking {

class Tracking;
class SpaceWindows;
class CustomGroups;

// In the artificial desktop mode another Space shows as one workspace task; its windows must not
// stay on the taskbar as ordinary tasks as well. Removes them and every trace they left.
class DuplicateTabs {
public:
    DuplicateTabs(Tracking& tracking, SpaceWindows& spaces, CustomGroups& customGroups)
        : tracking_(tracking), spaces_(spaces), customGroups_(customGroups)
    { }

    void reconcileWorkspaceTaskState(const WorkspaceList& workspaces);
    void removeDuplicateTabsForDiscoveredWorkspaces(const StringSet& workspaceIDs);
    StringSet taskIDsOnWindowNumbers(const TaskList& tasks, const QSet<quint32>& windowNumbers);

private:
    bool isOnWindowNumbers(const RunningAppItem& task, const QSet<quint32>& windowNumbers, bool cheapFirst);

    Tracking& tracking_;
    SpaceWindows& spaces_;
    CustomGroups& customGroups_;
};

} // namespace deze::tracking

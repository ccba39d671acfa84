#pragma once

#include "model/StateTypes.h"

#include <QSet>

namespace deze {
class AppModel;
}
namespace deze::platform {
class Accessibility;
}

namespace deze::tracking {

class RefreshCycle;
class AccessibilityAccess;
class WorkspaceTaskItems;
class SpaceWindows;
class CustomGroups;

// In the artificial desktop mode another Space shows as one workspace task; its windows must not
// stay on the taskbar as ordinary tasks as well. Removes them and every trace they left.
class DuplicateTabs {
public:
    DuplicateTabs(AppModel& model, platform::Accessibility& ax, RefreshCycle& cycle,
        AccessibilityAccess& access, WorkspaceTaskItems& workspaceItems, SpaceWindows& spaces,
        CustomGroups& customGroups)
        : model_(model),
          ax_(ax),
          cycle_(cycle),
          access_(access),
          workspaceItems_(workspaceItems),
          spaces_(spaces),
          customGroups_(customGroups)
    { }

    void reconcileWorkspaceTaskState(const WorkspaceList& workspaces);
    void removeDuplicateTabsForDiscoveredWorkspaces(const StringSet& workspaceIDs);
    StringSet taskIDsOnWindowNumbers(const TaskList& tasks, const QSet<quint32>& windowNumbers);

private:
    bool isOnWindowNumbers(const RunningAppItem& task, const QSet<quint32>& windowNumbers, bool cheapFirst);

    AppModel& model_;
    platform::Accessibility& ax_;
    RefreshCycle& cycle_;
    AccessibilityAccess& access_;
    WorkspaceTaskItems& workspaceItems_;
    SpaceWindows& spaces_;
    CustomGroups& customGroups_;
};

} // namespace deze::tracking

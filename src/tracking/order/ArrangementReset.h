#pragma once

namespace deze {
class AppModel;
}

namespace deze::tracking {

class RefreshCycle;
class CustomGroups;
class IconReloads;
class TaskbarRefreshes;

// Forgetting the user's task arrangement: the light reset (order and ungrouping marks) and the
// full one that rebuilds the taskbar from the settings and the central refresh alone.
class ArrangementReset {
public:
    ArrangementReset(AppModel& model, RefreshCycle& cycle, CustomGroups& customGroups, IconReloads& icons,
        TaskbarRefreshes& refreshes)
        : model_(model), cycle_(cycle), customGroups_(customGroups), icons_(icons), refreshes_(refreshes)
    { }

    void resetTaskOrderAndGrouping();
    void rebuildTaskbar();

private:
    AppModel& model_;
    RefreshCycle& cycle_;
    CustomGroups& customGroups_;
    IconReloads& icons_;
    TaskbarRefreshes& refreshes_;
};

} // namespace deze::tracking

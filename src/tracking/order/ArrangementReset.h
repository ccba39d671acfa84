#pragma once

namespace deze::tracking {

class Tracking;
class IconCaches;
class TaskbarRefreshes;

// Forgetting the user's task arrangement: the light reset (order and ungrouping marks) and the
// full one that rebuilds the taskbar from the settings and the central refresh alone.
class ArrangementReset {
public:
    ArrangementReset(Tracking& tracking, IconCaches& icons, TaskbarRefreshes& refreshes)
        : tracking_(tracking), icons_(icons), refreshes_(refreshes)
    { }

    void resetTaskOrderAndGrouping();
    void rebuildTaskbar();

private:
    Tracking& tracking_;
    IconCaches& icons_;
    TaskbarRefreshes& refreshes_;
};

} // namespace deze::tracking

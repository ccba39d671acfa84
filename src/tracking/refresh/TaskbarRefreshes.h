#pragma once

#include "platform/Scheduler.h"

namespace deze {
class AppModel;
}
namespace deze::appearance {
class LiveTabColors;
}

namespace deze::tracking {

class Refreshing;
class RefreshCycle;
class WindowScanner;
class ActionRefresh;
class ApplicationObservers;
class TaskGroups;

// The moments that need the refresh timers out of the way or one immediate refresh: drags and
// resizes of tabs, the taskbar being shown again, the re-application of the whole taskbar after
// a setting changed the task list, and the teardown at quit.
class TaskbarRefreshes {
public:
    TaskbarRefreshes(AppModel& model, platform::Scheduler& scheduler, Refreshing& refreshes,
        RefreshCycle& cycle, WindowScanner& scanner, ActionRefresh& actionRefresh,
        ApplicationObservers& observers, TaskGroups& groups, appearance::LiveTabColors& colors);

    void suspendRefreshForTaskbarDrag();
    void suspendRefreshForTaskResize();
    // The whole show refresh, timers included.
    void refreshOnTaskbarShow();
    // Only its scan and confirming publish, for a refresh cycle that handles its timers itself.
    void runTaskbarShowScan();
    void revealTaskbarFresh();
    void reapplyTaskbarState();
    void tearDownModel();

private:
    int confirmDelayMS() const;
    void showScan();
    void confirmLater(int delayMS, bool rescheduleAfter);
    void reapplyHere();

    AppModel& model_;
    platform::Scheduler& scheduler_;
    Refreshing& refreshes_;
    RefreshCycle& cycle_;
    WindowScanner& scanner_;
    ActionRefresh& actionRefresh_;
    ApplicationObservers& observers_;
    TaskGroups& groups_;
    appearance::LiveTabColors& colors_;
    platform::ScopedTimer confirmTimer_;
    platform::ScopedTimer reapplyTimer_;
};

} // namespace deze::tracking

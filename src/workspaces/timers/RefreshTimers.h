#pragma once

#include "platform/Clock.h"
#include "workspaces/timers/Deferred.h"
#include "workspaces/timers/TickTimer.h"

#include <optional>

namespace deze {
class AppModel;
}

namespace deze::workspaces {

class RefreshTrigger;
class TaskbarHooks;

// The window-scan, taskbar-refresh, background and title-resolve timers, their ticks, the delayed
// action refresh and the model's hidden/shown switch of the taskbar.
class RefreshTimers {
public:
    // `taskbar` samples after each published refresh tick; none: nothing is sampled.
    RefreshTimers(AppModel& model, platform::Scheduler& scheduler, const platform::Clock& clock,
        RefreshTrigger& trigger, TaskbarHooks* taskbar = nullptr);

    void rescheduleRefreshTimers();
    void restartWindowScanTimer(bool fireNow);
    void restartRefreshTimer(std::optional<double> firstFireDelay);
    void restartBackgroundTaskbarRefreshTimer();
    void updateWorkspaceTitleResolveTimer();
    void setTaskbarHidden(bool hidden);
    // The refresh when the taskbar is shown: background timer off, workspaces read, the show scan,
    // the main timers rescheduled.
    void refreshOnTaskbarShow();
    platform::TimerHandle startDelayedActionRefresh();
    void stop();
    // The window-scan and taskbar-refresh timers, and the background one when asked.
    void invalidate(bool includingBackground);
    // Something the refresh tick publishes may have changed: a resting refresh timer ticks again
    // at the next point of its schedule.
    void wakeRefreshTimer();
    // A notification marked an application dirty: the dirty-only scan and its publishing pass
    // run once, 0.05 s after the first mark, so that a burst of changes is one refresh and a
    // change is drawn without waiting for the next tick.
    void scheduleMarkedRefresh();
    bool markedRefreshPending() const { return markedRefresh_.isActive(); }

    const TickTimer& windowScanTimer() const { return windowScan_; }
    const TickTimer& refreshTimer() const { return refresh_; }
    const TickTimer& backgroundTimer() const { return background_; }
    const TickTimer& titleResolveTimer() const { return titleResolve_; }

    // The last value handed to `setTaskbarHidden`, recorded before anything else.
    bool requestedTaskbarHidden() const { return requestedTaskbarHidden_; }
    // Until then the background Accessibility answers are left alone (set when the taskbar is
    // shown under the second heavy-load method).
    platform::MonotonicTime backgroundAskQuietUntil() const { return backgroundAskQuietUntil_; }
    // Under the heavy-load optimisation the ticks do nothing before `until` (the taskbar's reveal).
    void holdTicksUntil(platform::MonotonicTime until) { refreshTickHoldUntil_ = until; }

private:
    void windowScanTimerTick();
    void refreshTimerTick();
    void backgroundRefreshTick();
    void workspaceTitleResolveTick();
    void runDelayedActionRefresh();
    void runMarkedRefresh();
    bool titleResolveWanted() const;
    bool pausedForInactivity() const;
    bool heldForReveal() const;

    AppModel& model_;
    const platform::Clock& clock_;
    RefreshTrigger& trigger_;
    TaskbarHooks* taskbar_;
    Deferred deferred_;
    bool requestedTaskbarHidden_ = false;
    platform::MonotonicTime backgroundAskQuietUntil_ {};
    platform::MonotonicTime refreshTickHoldUntil_ {};
    platform::MonotonicTime lastRefreshTick_ {};
    TickTimer windowScan_;
    TickTimer refresh_;
    TickTimer background_;
    TickTimer titleResolve_;
    platform::ScopedTimer markedRefresh_;
};

} // namespace deze::workspaces

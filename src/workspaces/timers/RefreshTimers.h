#pragma once

#include "workspaces/timers/TickTimer.h"

#include <optional>

namespace deze::workspaces {

class Workspaces;

// The window-scan, taskbar-refresh, background and title-resolve timers, their ticks, the delayed
// action refresh and the model's hidden/shown switch of the taskbar.
class RefreshTimers {
public:
    explicit RefreshTimers(Workspaces& workspaces);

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

    const TickTimer& windowScanTimer() const { return windowScan_; }
    const TickTimer& refreshTimer() const { return refresh_; }
    const TickTimer& backgroundTimer() const { return background_; }
    const TickTimer& titleResolveTimer() const { return titleResolve_; }

private:
    void windowScanTimerTick();
    void refreshTimerTick();
    void backgroundRefreshTick();
    void workspaceTitleResolveTick();
    void runDelayedActionRefresh();
    bool titleResolveWanted() const;
    bool pausedForInactivity() const;
    bool heldForReveal() const;

    Workspaces& ws_;
    TickTimer windowScan_;
    TickTimer refresh_;
    TickTimer background_;
    TickTimer titleResolve_;
};

} // namespace deze::workspaces

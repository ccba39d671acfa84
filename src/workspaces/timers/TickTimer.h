#pragma once

#include "platform/Scheduler.h"

#include <functional>
#include <optional>

namespace deze::workspaces {

// A repeating main-loop timer whose every firing only hands its tick to a new turn of the main
// loop, so ticks of different timers never overlap or nest. Stopped when destroyed.
class TickTimer {
public:
    explicit TickTimer(platform::Scheduler& scheduler) : scheduler_(scheduler) { }

    // Replaces a running timer. With `firstFire` the first tick comes after that delay, then every
    // `interval`; without it the first comes after one interval.
    void start(platform::Duration interval, platform::Duration tolerance,
        std::optional<platform::Duration> firstFire, std::function<void()> tick);
    // One tick now (on the next turn), then the regular schedule.
    void fire();
    void stop();
    // While running: no wake-ups until `wake`, whose first tick comes after `firstFire`, then
    // every interval again. For a tick that has nothing to do until something changes.
    void rest();
    void wake(platform::Duration firstFire);
    bool isRunning() const { return running_; }
    bool isResting() const { return resting_; }
    platform::Duration interval() const { return interval_; }
    platform::Duration tolerance() const { return tolerance_; }

private:
    void arm(std::optional<platform::Duration> firstFire);
    void handOver();

    platform::Scheduler& scheduler_;
    platform::ScopedTimer timer_;
    std::function<void()> tick_;
    platform::Duration interval_ {};
    platform::Duration tolerance_ {};
    bool running_ = false;
    bool resting_ = false;
    std::shared_ptr<int> generation_;
};

} // namespace deze::workspaces

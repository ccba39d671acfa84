/*
 * Scheduler firings post the tick instead of running it. The posted tick holds a weak pointer to
 * `generation_`, which `start` renews and `stop` drops, so a tick from before either is lost.
 * Resting keeps the generation, so a tick already posted still runs.
 */
#include "workspaces/timers/TickTimer.h"

namespace deze::workspaces {

void TickTimer::start(platform::Duration interval, platform::Duration tolerance,
    std::optional<platform::Duration> firstFire, std::function<void()> tick)
{
    stop();
    tick_ = std::move(tick);
    interval_ = interval;
    tolerance_ = tolerance;
    running_ = true;
    generation_ = std::make_shared<int>(0);
    arm(firstFire);
}

void TickTimer::arm(std::optional<platform::Duration> firstFire)
{
    if (firstFire) {
        // After the first tick this one-shot puts the repeating timer in its own place in
        // `timer_`, so `stop` and `rest` have one timer to cancel.
        timer_ = scheduler_.singleShot(
            *firstFire,
            [this, alive = std::weak_ptr<int>(generation_)] {
                if (alive.expired())
                    return;
                handOver();
                timer_ = scheduler_.repeating(
                    interval_, [this] { handOver(); }, tolerance_);
            },
            tolerance_);
    } else {
        timer_ = scheduler_.repeating(
            interval_, [this] { handOver(); }, tolerance_);
    }
}

void TickTimer::fire()
{
    if (running_)
        handOver();
}

void TickTimer::stop()
{
    timer_.cancel();
    running_ = false;
    resting_ = false;
    generation_.reset();
}

void TickTimer::rest()
{
    if (!running_ || resting_)
        return;
    timer_.cancel();
    resting_ = true;
}

void TickTimer::wake(platform::Duration firstFire)
{
    // `stop` clears the resting state, so waking can't revive a stopped timer.
    if (!resting_)
        return;
    resting_ = false;
    arm(firstFire);
}

void TickTimer::handOver()
{
    // The tick runs on its own turn; a timer stopped or restarted meanwhile drops it.
    scheduler_.post([tick = tick_, alive = std::weak_ptr<int>(generation_)] {
        if (!alive.expired() && tick)
            tick();
    });
}

} // namespace deze::workspaces

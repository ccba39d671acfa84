/*
 * Polls a condition on a repeating timer, with the callbacks and the timer handle in a shared
 * state that outlives the call.
 */
#include "platform/PollingWait.h"

#include <memory>

namespace deze::platform {

ScopedTimer pollUntil(Clock& clock, Scheduler& scheduler, std::function<bool()> condition, Duration limit,
    Duration step, std::function<void(bool)> done)
{
    if (condition()) {
        done(true);
        return {};
    }
    const auto deadline = clock.monotonicNow() + limit;
    struct State {
        std::function<bool()> condition;
        std::function<void(bool)> done;
        TimerHandle timer;
    };
    auto state = std::make_shared<State>(State { std::move(condition), std::move(done), {} });
    state->timer = scheduler.repeating(step, [&clock, deadline, state] {
        // The timer owns this callback, which its end destroys: keep what runs after it.
        const auto held = state;
        Clock& time = clock;
        const bool holds = held->condition();
        // The condition is asked before the clock, so success on a late look still counts. With a
        // limit of 1 s and a step of 300 ms, the look at about 1200 ms is the last.
        if (!holds && time.monotonicNow() < deadline)
            return;
        held->timer.cancel();
        const auto finished = std::move(held->done);
        finished(holds);
    });
    return ScopedTimer(state->timer);
}

} // namespace deze::platform

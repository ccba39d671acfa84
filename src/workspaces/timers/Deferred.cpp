/*
 * The timer's callback holds a weak pointer to `alive_`, so a pending step doesn't prolong its
 * owner's life.
 */
#include "workspaces/timers/Deferred.h"

namespace deze::workspaces {

platform::TimerHandle Deferred::after(double seconds, std::function<void()> step)
{
    return scheduler_.singleShot(
        platform::seconds(seconds), [alive = std::weak_ptr<int>(alive_), step = std::move(step)] {
            if (!alive.expired())
                step();
        });
}

} // namespace deze::workspaces

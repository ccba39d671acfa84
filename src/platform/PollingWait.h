#pragma once

#include "platform/Clock.h"
#include "platform/Scheduler.h"

#include <functional>

namespace deze::platform {

// Waits for a condition without blocking the main loop: looks at once, then every `step` until
// it holds or `limit` has passed; `done` gets the last look's answer, once. An answer at once
// comes inside the call. The wait ends early, without an answer, when the returned timer goes.
ScopedTimer pollUntil(Clock& clock, Scheduler& scheduler, std::function<bool()> condition, Duration limit,
    Duration step, std::function<void(bool)> done);

} // namespace deze::platform

#pragma once

#include "platform/Scheduler.h"

namespace deze::platform {
class ProcessScheduling;
}

namespace deze::tracking {

// Gives the memory of closed windows back to the system once a burst of closes has settled: the
// allocator keeps freed heap for later, so without it the program stays at the size of its
// largest window list.
class HeapRelease {
public:
    static constexpr double settleSeconds = 3.0;

    HeapRelease(platform::Scheduler& scheduler, platform::ProcessScheduling& process);

    // The published list lost tasks; each loss restarts the wait.
    void tasksClosed();

private:
    platform::Scheduler& scheduler_;
    platform::ProcessScheduling& process_;
    platform::ScopedTimer settled_;
};

} // namespace deze::tracking

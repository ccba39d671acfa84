#pragma once

#include "platform/Scheduler.h"

#include <QObject>

namespace deze {
class AppModel;
}
namespace deze::platform {
class ProcessScheduling;
}

namespace deze::tracking {

// Gives the memory of closed windows back to the system once a burst of closes has settled: the
// allocator keeps freed heap for later, so without it the program stays at the size of its
// largest window list. Watches the published task list, whoever publishes it.
class HeapRelease {
public:
    static constexpr double settleSeconds = 3.0;

    HeapRelease(AppModel& model, platform::Scheduler& scheduler, platform::ProcessScheduling& process);

private:
    // The published list lost tasks; each loss restarts the wait.
    void tasksClosed();

    platform::Scheduler& scheduler_;
    platform::ProcessScheduling& process_;
    QObject context_;
    qsizetype published_ = 0;
    platform::ScopedTimer settled_;
};

} // namespace deze::tracking

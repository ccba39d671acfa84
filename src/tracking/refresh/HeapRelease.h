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

// Gives freed memory back to the system once a burst of windows opening or closing has settled:
// the allocator keeps freed heap for later, so without it the program stays at the size of its
// largest window list, and every opening leaves behind what its refreshes and rebuilt rows freed
// (about 0.8 MB after 190 windows). Watches the published task list, whoever publishes it.
class HeapRelease {
public:
    static constexpr double settleSeconds = 3.0;

    HeapRelease(AppModel& model, platform::Scheduler& scheduler, platform::ProcessScheduling& process);

private:
    // The published list gained or lost tasks; each change restarts the wait.
    void countChanged();

    platform::Scheduler& scheduler_;
    platform::ProcessScheduling& process_;
    QObject context_;
    qsizetype published_ = 0;
    bool listed_ = false;
    platform::ScopedTimer settled_;
};

} // namespace deze::tracking

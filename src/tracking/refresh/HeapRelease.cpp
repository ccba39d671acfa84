#include "tracking/refresh/HeapRelease.h"

#include "platform/ProcessScheduling.h"

namespace deze::tracking {

HeapRelease::HeapRelease(platform::Scheduler& scheduler, platform::ProcessScheduling& process)
    : scheduler_(scheduler), process_(process)
{ }

void HeapRelease::tasksClosed()
{
    settled_
        = scheduler_.singleShot(platform::seconds(settleSeconds), [this] { process_.releaseFreedMemory(); });
}

} // namespace deze::tracking

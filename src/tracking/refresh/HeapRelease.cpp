/*
 * Watches the number of published tasks and, once it has stopped changing for settleSeconds, asks
 * the process to release freed memory. A list of the same size, even with other tasks in it,
 * starts no wait.
 */
#include "tracking/refresh/HeapRelease.h"

#include "model/AppModel.h"
#include "platform/ProcessScheduling.h"

#include <utility>

namespace deze::tracking {

HeapRelease::HeapRelease(
    AppModel& model, platform::Scheduler& scheduler, platform::ProcessScheduling& process)
    : scheduler_(scheduler), process_(process), published_(model.runningApps().size())
{
    model.onChange(state::runningApps, &context_, [this, &model] {
        const qsizetype now = model.runningApps().size();
        // The first list is the start-up's, whose memory the start-up gives back itself.
        const bool first = !std::exchange(listed_, true);
        if (now != published_ && !first)
            countChanged();
        // Updated for the first list too, so that the second is compared with it.
        published_ = now;
    });
}

void HeapRelease::countChanged()
{
    settled_
        = scheduler_.singleShot(platform::seconds(settleSeconds), [this] { process_.releaseFreedMemory(); });
}

} // namespace deze::tracking

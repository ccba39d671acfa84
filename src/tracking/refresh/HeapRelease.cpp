#include "tracking/refresh/HeapRelease.h"

#include "model/AppModel.h"
#include "platform/ProcessScheduling.h"

namespace deze::tracking {

HeapRelease::HeapRelease(
    AppModel& model, platform::Scheduler& scheduler, platform::ProcessScheduling& process)
    : scheduler_(scheduler), process_(process), published_(model.runningApps().size())
{
    model.onChange(state::runningApps, &context_, [this, &model] {
        const qsizetype now = model.runningApps().size();
        if (now < published_)
            tasksClosed();
        published_ = now;
    });
}

void HeapRelease::tasksClosed()
{
    settled_
        = scheduler_.singleShot(platform::seconds(settleSeconds), [this] { process_.releaseFreedMemory(); });
}

} // namespace deze::tracking

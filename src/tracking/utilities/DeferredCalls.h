#pragma once

#include "platform/Scheduler.h"

#include <functional>
#include <vector>

namespace deze::tracking {

// One-shot delayed steps that die with their owner: a step still pending when the owner goes is
// cancelled, so no step ever runs on a component that is gone.
class DeferredCalls {
public:
    explicit DeferredCalls(platform::Scheduler& scheduler) : scheduler_(scheduler) { }
    DeferredCalls(const DeferredCalls&) = delete;
    DeferredCalls& operator=(const DeferredCalls&) = delete;
    ~DeferredCalls()
    {
        for (auto& h : pending_)
            h.cancel();
    }

    void after(platform::Duration delay, std::function<void()> step)
    {
        std::erase_if(pending_, [](const platform::TimerHandle& h) { return !h.isActive(); });
        pending_.push_back(scheduler_.singleShot(delay, std::move(step)));
    }

private:
    platform::Scheduler& scheduler_;
    std::vector<platform::TimerHandle> pending_;
};

} // namespace deze::tracking

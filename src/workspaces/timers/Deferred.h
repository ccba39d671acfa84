#pragma once

#include "platform/Scheduler.h"

#include <functional>
#include <memory>

namespace deze::workspaces {

// Steps run later on the main loop for one owner: a step due after its owner is gone does
// nothing.
class Deferred {
public:
    explicit Deferred(platform::Scheduler& scheduler) : scheduler_(scheduler) { }

    // Runs `step` after `seconds`.
    platform::TimerHandle after(double seconds, std::function<void()> step);
    // Runs `step` on a later turn of the main loop.
    void later(std::function<void()> step) { after(0, std::move(step)); }

private:
    platform::Scheduler& scheduler_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace deze::workspaces

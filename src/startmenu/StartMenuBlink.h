#pragma once

#include "platform/Scheduler.h"

#include <functional>

namespace deze::startmenu {

// A highlight that lights four times, half a second apart, and ends unlit: eight steps a quarter
// of a second apart, the first on the next turn of the loop. Starting it again, or cancelling it,
// stops the running one before it writes again.
class StartMenuBlink {
public:
    StartMenuBlink(platform::Scheduler& scheduler, std::function<void(bool lit)> light)
        : scheduler_(scheduler), light_(std::move(light))
    { }

    void start();
    void cancel() { timer_.cancel(); }
    bool isRunning() const { return timer_.isActive(); }

    static constexpr int steps = 8;
    static constexpr platform::Duration stepInterval = std::chrono::milliseconds(250);

private:
    void step(int k);

    platform::Scheduler& scheduler_;
    std::function<void(bool)> light_;
    platform::ScopedTimer timer_;
};

} // namespace deze::startmenu

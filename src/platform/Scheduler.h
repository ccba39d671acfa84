#pragma once

#include "platform/Clock.h"

#include <functional>
#include <memory>
#include <utility>

namespace deze::platform {

// What a scheduler keeps for one timer; handles only point at it.
class TimerControl {
public:
    virtual ~TimerControl() = default;
    virtual void cancel() = 0;
    virtual bool isActive() const = 0;
};

// A non-owning handle: dropping it leaves the timer running. Safe to use after the timer ended
// or the scheduler went away.
class TimerHandle {
public:
    TimerHandle() = default;
    explicit TimerHandle(std::weak_ptr<TimerControl> control) : control_(std::move(control)) { }

    void cancel()
    {
        if (auto c = control_.lock())
            c->cancel();
        control_.reset();
    }

    bool isActive() const
    {
        auto c = control_.lock();
        return c && c->isActive();
    }

private:
    std::weak_ptr<TimerControl> control_;
};

// Owns its timer: cancels it when destroyed or replaced. Use it for timers of an object that
// must never fire after the object is gone.
class ScopedTimer {
public:
    ScopedTimer() = default;
    ScopedTimer(TimerHandle handle) : handle_(std::move(handle)) { } // NOLINT: implicit on purpose
    ScopedTimer(const ScopedTimer&) = delete;
    ScopedTimer& operator=(const ScopedTimer&) = delete;
    ScopedTimer(ScopedTimer&& other) noexcept : handle_(std::exchange(other.handle_, {})) { }
    ScopedTimer& operator=(ScopedTimer&& other) noexcept
    {
        if (this != &other) {
            handle_.cancel();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~ScopedTimer() { handle_.cancel(); }

    void cancel() { handle_.cancel(); }
    bool isActive() const { return handle_.isActive(); }

private:
    TimerHandle handle_;
};

// Timers on the main thread's event loop. Callbacks always run on the main thread, never inside
// the call that scheduled them.
class Scheduler {
public:
    virtual ~Scheduler() = default;

    // Fires once after `delay`. A tolerance lets the system coalesce wake-ups.
    virtual TimerHandle singleShot(Duration delay, std::function<void()> callback, Duration tolerance = {})
        = 0;

    // Fires every `interval` until cancelled.
    virtual TimerHandle repeating(Duration interval, std::function<void()> callback, Duration tolerance = {})
        = 0;

    // Runs on the next turn of the event loop.
    void post(std::function<void()> callback) { singleShot(Duration::zero(), std::move(callback)); }
};

} // namespace deze::platform

#pragma once

#include "platform/Clock.h"
#include "platform/Scheduler.h"

#include <functional>

namespace deze::shell {

// One animated number on the program's own clock: its value at any moment is computed from the
// moment the animation began, so a manual clock in tests sees exact values.
class AnimatedValue {
public:
    enum class Curve { linear, easeIn, easeOut, easeInOut, spring };

    explicit AnimatedValue(double value = 0.0) : from_(value), to_(value) { }

    // Jumps to `value` at once.
    void set(double value);
    // Moves from wherever the value is at `now` to `to` over `seconds`.
    void animate(double to, platform::MonotonicTime now, double seconds, Curve curve);

    double value(platform::MonotonicTime now) const;
    double target() const { return to_; }
    bool isAnimating(platform::MonotonicTime now) const;

    // The spring of response 0.35 s and damping fraction 0.35, started at rest: how long it takes
    // to settle within a thousandth of its travel.
    static double springSettleSeconds();

private:
    double progress(double t) const;

    double from_;
    double to_;
    platform::MonotonicTime start_ {};
    double seconds_ = 0.0;
    Curve curve_ = Curve::linear;
};

// Repaints an animation: `frame` now and then 60 times a second for as long as `animating`
// answers true; a second start while it runs changes nothing.
class FrameTicker {
public:
    void keepTicking(platform::Scheduler& scheduler, const std::function<void()>& frame,
        const std::function<bool()>& animating);

private:
    platform::ScopedTimer timer_;
};

} // namespace deze::shell

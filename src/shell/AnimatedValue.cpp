/*
 * Computes a value moving between two numbers as a function of the time passed in, and drives
 * redraws while it moves. Nothing is stepped: each read derives the value from the start time,
 * duration and curve, so late or skipped frames don't alter the path.
 */
#include "shell/AnimatedValue.h"

#include <QEasingCurve>

#include <cmath>
#include <numbers>

namespace deze::shell {

namespace {

constexpr double springResponse = 0.35;
constexpr double springDamping = 0.35;

// Fraction of the travel covered by an under-damped spring released at rest.
double springProgress(double t)
{
    const double omega = 2.0 * std::numbers::pi / springResponse;
    const double decay = springDamping * omega;
    const double omegaD = omega * std::sqrt(1.0 - springDamping * springDamping);
    return 1.0 - std::exp(-decay * t) * (std::cos(omegaD * t) + decay / omegaD * std::sin(omegaD * t));
}

} // namespace

double AnimatedValue::springSettleSeconds()
{
    // Time until the decay envelope falls to 1/1000: ln(1000) / 2π, about 1.1 s with these
    // constants.
    return std::log(1000.0) / (springDamping * 2.0 * std::numbers::pi / springResponse);
}

void AnimatedValue::set(double value)
{
    from_ = to_ = value;
    seconds_ = 0.0;
}

void AnimatedValue::animate(double to, platform::MonotonicTime now, double seconds, Curve curve)
{
    // Must come first: value() reads the old fields, so a retarget mid-flight continues from the
    // current position.
    from_ = value(now);
    to_ = to;
    start_ = now;
    curve_ = curve;
    seconds_ = curve == Curve::spring ? springSettleSeconds() : std::max(seconds, 0.0);
}

double AnimatedValue::progress(double t) const
{
    switch (curve_) {
    case Curve::linear:
        return t;
    case Curve::easeIn:
        return QEasingCurve(QEasingCurve::InQuad).valueForProgress(t);
    case Curve::easeOut:
        return QEasingCurve(QEasingCurve::OutQuad).valueForProgress(t);
    case Curve::easeInOut:
        return QEasingCurve(QEasingCurve::InOutQuad).valueForProgress(t);
    case Curve::spring:
        // The spring works in seconds, so the fraction is scaled back; its result overshoots 1
        // before settling.
        return springProgress(t * seconds_);
    }
    return t;
}

double AnimatedValue::value(platform::MonotonicTime now) const
{
    if (seconds_ <= 0.0)
        return to_;
    // A microsecond of slack at the end: timers and durations round to whole nanoseconds.
    const double elapsed = platform::toSeconds(now - start_);
    if (elapsed + 1e-6 >= seconds_)
        return to_;
    const double t = elapsed / seconds_;
    if (t >= 1.0)
        return to_;
    if (t <= 0.0)
        return from_;
    return from_ + (to_ - from_) * progress(t);
}

bool AnimatedValue::isAnimating(platform::MonotonicTime now) const
{
    // Uses the same slack as value(), so it turns false just when value() returns the target.
    return seconds_ > 0.0 && platform::toSeconds(now - start_) + 1e-6 < seconds_;
}

void FrameTicker::keepTicking(platform::Scheduler& scheduler, const std::function<void()>& frame,
    const std::function<bool()>& animating)
{
    // Draws at once; if the timer already runs, it keeps its earlier callbacks and the new ones
    // are dropped.
    frame();
    if (timer_.isActive())
        return;
    timer_ = scheduler.repeating(platform::seconds(1.0 / 60.0), [this, frame, animating] {
        frame();
        if (!animating())
            timer_.cancel();
    });
}

} // namespace deze::shell

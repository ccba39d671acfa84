/*
 * Computes the turn of a copy as a pure function of time: an object holds only its start, length,
 * amount and repeats, so `value` can be asked for any moment in any order. Both kinds share these
 * fields, and `end` covers them alike because a swing has one repeat.
 */
#include "taskbar/magnification/DockRock.h"

#include <QEasingCurve>

#include <algorithm>
#include <cmath>

namespace deze {

namespace {
// Ease-in-ease-out and ease-out as the system's animation curves define them.
double easeInOut(double t)
{
    return QEasingCurve(QEasingCurve::InOutCubic).valueForProgress(t);
}
double easeOut(double t)
{
    return QEasingCurve(QEasingCurve::OutQuad).valueForProgress(t);
}
} // namespace

// The period is the divisor and must be above zero. A period of 0.8 gives 3.75, so 3 whole rocks;
// one of 5 gives 0, raised to 1.
int rockRepeatCount(double period)
{
    // 3.0 / 0.1 is 29.999… in binary: a whisker of slack keeps it at 30.
    return std::max(1, int(std::floor(3.0 / period + 1e-9)));
}

DockRock DockRock::rocking(platform::MonotonicTime begin, double period, int repeats, double angle)
{
    return DockRock(Kind::rock, begin, std::max(period, 0.0), angle, std::max(repeats, 1));
}

DockRock DockRock::swingBack(platform::MonotonicTime begin, double from, double seconds)
{
    return DockRock(Kind::swing, begin, std::max(seconds, 0.0), from, 1);
}

platform::MonotonicTime DockRock::end() const
{
    return begin_ + platform::seconds(seconds_ * repeats_);
}

bool DockRock::hasEnded(platform::MonotonicTime now) const
{
    return now >= end();
}

double DockRock::value(platform::MonotonicTime now) const
{
    if (now < begin_ || hasEnded(now) || seconds_ <= 0.0)
        return 0.0;
    const double elapsed = platform::toSeconds(now - begin_);
    // Starts at the full amount and falls to zero: from 0.2, halfway through, 0.2 × (1 − 0.75) =
    // 0.05 is left.
    if (kind_ == Kind::swing)
        return amount_ * (1.0 - easeOut(std::clamp(elapsed / seconds_, 0.0, 1.0)));
    // With a period of 1 s, 1.375 s leaves 0.375 of a period, so phase 1.5: quarter 1, half done,
    // which gives A / 2.
    const double phase = std::fmod(elapsed / seconds_, 1.0) * 4.0;
    const int quarter = std::min(int(phase), 3);
    const double e = easeInOut(phase - quarter);
    // 0 → +A, +A → 0, 0 → −A, −A → 0.
    switch (quarter) {
    case 0:
        return amount_ * e;
    case 1:
        return amount_ * (1.0 - e);
    case 2:
        return -amount_ * e;
    default:
        return -amount_ * (1.0 - e);
    }
}

} // namespace deze

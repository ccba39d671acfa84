#pragma once

#include "platform/Clock.h"

namespace deze {

// How many periods one rock lasts: about three seconds, at least one.
int rockRepeatCount(double period);

// The additive turn of a magnified copy (radians), played on top of its enlarged transform: a
// rock (0, +A, 0, −A, 0 per period, each quarter eased in and out, repeated), or the quarter-period
// swing from where a stopped rock was back to rest. Nothing before it begins or after it ends.
class DockRock {
public:
    static DockRock rocking(platform::MonotonicTime begin, double period, int repeats, double angle);
    static DockRock swingBack(platform::MonotonicTime begin, double from, double seconds);

    double value(platform::MonotonicTime now) const;
    bool hasEnded(platform::MonotonicTime now) const;
    platform::MonotonicTime end() const;

private:
    enum class Kind { rock, swing };
    DockRock(Kind kind, platform::MonotonicTime begin, double seconds, double amount, int repeats)
        : kind_(kind), begin_(begin), seconds_(seconds), amount_(amount), repeats_(repeats)
    { }

    Kind kind_;
    platform::MonotonicTime begin_;
    double seconds_; // one period, or the swing's length
    double amount_; // the angle A, or the swing's start
    int repeats_;
};

} // namespace deze

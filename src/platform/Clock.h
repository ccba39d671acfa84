#pragma once

#include <QDateTime>

#include <chrono>

namespace deze::platform {

using Duration = std::chrono::nanoseconds;
using MonotonicTime = std::chrono::steady_clock::time_point;

// Seconds as a double, the unit most settings are written in.
constexpr Duration seconds(double s)
{
    return std::chrono::duration_cast<Duration>(std::chrono::duration<double>(s));
}

constexpr double toSeconds(Duration d)
{
    return std::chrono::duration<double>(d).count();
}

// Every "now" of the program comes from here, so tests can run on a manual clock.
class Clock {
public:
    virtual ~Clock() = default;

    // Never goes backwards; unrelated to the wall clock.
    virtual MonotonicTime monotonicNow() const = 0;

    // The wall clock in UTC.
    virtual QDateTime wallNow() const = 0;

    double secondsSince1970() const { return static_cast<double>(wallNow().toMSecsSinceEpoch()) / 1000.0; }
};

} // namespace deze::platform

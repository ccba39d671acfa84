/*
 * Supplies steady time for measuring intervals, unaffected by changes to the system clock, and UTC
 * for dates.
 */
#pragma once

#include "platform/Clock.h"

namespace deze::native {

class SystemClock final : public platform::Clock {
public:
    platform::MonotonicTime monotonicNow() const override { return std::chrono::steady_clock::now(); }
    QDateTime wallNow() const override { return QDateTime::currentDateTimeUtc(); }
};

} // namespace deze::native

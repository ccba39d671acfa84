#pragma once

#include <QList>

#include <array>
#include <cstdint>
#include <optional>

namespace deze::platform {

// The machine's processor tick counters: user, system, idle, nice. They wrap at 2^32.
using CpuTicks = std::array<std::uint32_t, 4>;

// One process's processor time so far (user plus system), in the unit of `monotonicNow`.
struct ProcessCpuTime {
    std::int32_t pid = 0;
    std::uint64_t time = 0;
};

// Processor load counters. Main thread.
class CpuStatistics {
public:
    virtual ~CpuStatistics() = default;

    // Nothing when the counters cannot be read.
    virtual std::optional<CpuTicks> cpuTicks() = 0;
    // Every process whose time can be read; nothing when the processes cannot be listed.
    virtual std::optional<QList<ProcessCpuTime>> processTimes() = 0;
    // Only these processes, those that still run; nothing when none of them can be read.
    virtual std::optional<QList<ProcessCpuTime>> processTimesOf(const QList<std::int32_t>& pids) = 0;
    // A clock that only moves forward, in the unit of the process times.
    virtual std::uint64_t monotonicNow() = 0;
};

} // namespace deze::platform

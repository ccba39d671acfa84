/*
 * Answers each processor query straight from public fields, so a caller sees exactly what was last
 * stored there, and time stands still until `now` is changed.
 */
#pragma once

#include "platform/CpuStatistics.h"

namespace deze::sim {

// Processor counters that tests set.
class SimCpuStatistics final : public platform::CpuStatistics {
public:
    std::optional<platform::CpuTicks> cpuTicks() override { return ticks; }
    std::optional<QList<platform::ProcessCpuTime>> processTimes() override
    {
        // Counts the call even when no list is set; processTimesOf() leaves the counter alone.
        ++fullListings;
        return processes;
    }
    std::optional<QList<platform::ProcessCpuTime>> processTimesOf(const QList<std::int32_t>& pids) override
    {
        if (!processes)
            return std::nullopt;
        QList<platform::ProcessCpuTime> some;
        for (const auto& process : *processes)
            if (pids.contains(process.pid))
                some.append(process);
        // A filter that matches nothing answers like an unset list, so the result is never an
        // empty list.
        if (some.isEmpty())
            return std::nullopt;
        return some;
    }
    std::uint64_t monotonicNow() override { return now; }

    std::optional<platform::CpuTicks> ticks;
    std::optional<QList<platform::ProcessCpuTime>> processes;
    std::uint64_t now = 1;
    // How often every process was listed.
    int fullListings = 0;
};

} // namespace deze::sim

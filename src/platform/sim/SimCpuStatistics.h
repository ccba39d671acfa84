#pragma once

#include "platform/CpuStatistics.h"

namespace deze::sim {

// Processor counters that tests set.
class SimCpuStatistics final : public platform::CpuStatistics {
public:
    std::optional<platform::CpuTicks> cpuTicks() override { return ticks; }
    std::optional<QList<platform::ProcessCpuTime>> processTimes() override { return processes; }
    std::uint64_t monotonicNow() override { return now; }

    std::optional<platform::CpuTicks> ticks;
    std::optional<QList<platform::ProcessCpuTime>> processes;
    std::uint64_t now = 1;
};

} // namespace deze::sim

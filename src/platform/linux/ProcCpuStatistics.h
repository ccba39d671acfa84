#pragma once

#include "platform/CpuStatistics.h"

#include <QString>

namespace deze::native {

// The counters of /proc: the "cpu" line of stat (user; system + irq + softirq + steal; idle +
// iowait; nice), and each process's stat, whose times are given in nanoseconds like the clock.
class ProcCpuStatistics final : public platform::CpuStatistics {
public:
    explicit ProcCpuStatistics(QString procRoot = QStringLiteral("/proc"));

    std::optional<platform::CpuTicks> cpuTicks() override;
    std::optional<QList<platform::ProcessCpuTime>> processTimes() override;
    std::optional<QList<platform::ProcessCpuTime>> processTimesOf(const QList<std::int32_t>& pids) override;
    std::uint64_t monotonicNow() override;

    // The utime and stime fields (14 and 15) of a process's stat line, read after the last ")"
    // since the name between the parentheses may hold spaces and parentheses itself.
    static std::optional<std::uint64_t> processTicks(const QByteArray& statLine);
    // The four counters of the "cpu" line of /proc/stat, each kept to its low 32 bits.
    static std::optional<platform::CpuTicks> cpuLineTicks(const QByteArray& stat);

private:
    QString root_;
    std::uint64_t nanosecondsPerTick_;
};

} // namespace deze::native

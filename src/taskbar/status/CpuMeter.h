#pragma once

#include "platform/CpuStatistics.h"
#include "workspaces/timers/TaskbarHooks.h"

#include <QHash>
#include <QObject>

#include <optional>
#include <vector>

namespace deze {
class AppModel;
}

namespace deze::taskbar {

// The processor load for the CPU indicator: the larger of the machine-wide load and the busiest
// process's, capped at 99, averaged over the last readings, published when its rounded value
// changes. It samples once per taskbar refresh tick, and not at all while the display is off.
// Reading every process is most of a sample's cost, so only every fourth sample walks them all;
// the samples between read the busiest few of the last walk again. Each process's load is
// measured over the time since it was last read, so a process read less often is not counted
// high.
class CpuMeter final : public QObject, public workspaces::TaskbarHooks {
    Q_OBJECT
public:
    CpuMeter(const AppModel& model, platform::CpuStatistics& statistics, QObject* parent = nullptr);

    int percent() const { return percent_; }
    void sampleCPUUsage() override;
    bool samplesCPUUsage() const override;

    // new − old per counter, across a 32-bit wrap-around.
    static std::vector<double> tickDeltas(const platform::CpuTicks& now, const platform::CpuTicks& before);

    // Every how many samples all processes are read, and how many of the busiest between.
    static constexpr int fullWalkEvery = 4;
    static constexpr qsizetype watchedProcesses = 8;

Q_SIGNALS:
    void percentChanged(int percent);

private:
    struct ProcessReading {
        std::uint64_t time = 0;
        std::uint64_t at = 0;
    };
    // The busiest load among `processes` since each was last read; records the new readings.
    double busiestOf(const QList<platform::ProcessCpuTime>& processes, std::uint64_t now,
        QHash<std::int32_t, ProcessReading>& into, std::vector<std::pair<double, std::int32_t>>* loads) const;
    double sampleProcesses(std::uint64_t now);

    const AppModel& model_;
    platform::CpuStatistics& statistics_;
    std::vector<double> history_;
    int percent_ = 0;
    std::optional<platform::CpuTicks> lastTicks_;
    QHash<std::int32_t, ProcessReading> lastProcessTimes_;
    // The busiest processes of the last full walk, read again until the next one.
    QList<std::int32_t> watched_;
    int samplesUntilFullWalk_ = 0;
};

} // namespace deze::taskbar

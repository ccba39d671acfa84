#pragma once

#include "platform/CpuStatistics.h"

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
class CpuMeter final : public QObject {
    Q_OBJECT
public:
    CpuMeter(const AppModel& model, platform::CpuStatistics& statistics, QObject* parent = nullptr);

    int percent() const { return percent_; }
    void sampleCPUUsage();

    // new − old per counter, across a 32-bit wrap-around.
    static std::vector<double> tickDeltas(const platform::CpuTicks& now, const platform::CpuTicks& before);

Q_SIGNALS:
    void percentChanged(int percent);

private:
    const AppModel& model_;
    platform::CpuStatistics& statistics_;
    std::vector<double> history_;
    int percent_ = 0;
    std::optional<platform::CpuTicks> lastTicks_;
    QHash<std::int32_t, std::uint64_t> lastProcessTimes_;
    std::uint64_t lastSample_ = 0;
};

} // namespace deze::taskbar

#include "taskbar/status/CpuMeter.h"

#include "model/AppModel.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace deze::taskbar {

CpuMeter::CpuMeter(const AppModel& model, platform::CpuStatistics& statistics, QObject* parent)
    : QObject(parent), model_(model), statistics_(statistics)
{ }

std::vector<double> CpuMeter::tickDeltas(const platform::CpuTicks& now, const platform::CpuTicks& before)
{
    std::vector<double> d;
    for (std::size_t i = 0; i < now.size(); ++i)
        d.push_back(static_cast<double>(static_cast<std::uint32_t>(now[i] - before[i])));
    return d;
}

void CpuMeter::sampleCPUUsage()
{
    if (!model_.speedOverriddenBool(u"cpuDisplay", model_.mediaShowCPU())) {
        if (lastTicks_) {
            lastTicks_.reset();
            lastProcessTimes_.clear();
            lastSample_ = 0;
        }
        return;
    }
    double machine = 0;
    if (const auto ticks = statistics_.cpuTicks()) {
        if (lastTicks_) {
            const auto d = tickDeltas(*ticks, *lastTicks_);
            const double total = std::accumulate(d.begin(), d.end(), 0.0);
            // user, system, idle, nice
            machine = total > 0 ? (d[0] + d[1] + d[3]) / total * 100 : 0;
        }
        lastTicks_ = ticks;
    }

    const std::uint64_t now = statistics_.monotonicNow();
    const std::uint64_t elapsed = lastSample_ != 0 && now > lastSample_ ? now - lastSample_ : 0;
    double busiest = 0;
    if (const auto processes = statistics_.processTimes()) {
        QHash<std::int32_t, std::uint64_t> times;
        times.reserve(processes->size());
        for (const auto& process : *processes) {
            if (process.pid < 1)
                continue;
            times.insert(process.pid, process.time);
            const auto old = lastProcessTimes_.constFind(process.pid);
            if (elapsed != 0 && old != lastProcessTimes_.constEnd() && *old <= process.time)
                busiest = std::max(busiest, double(process.time - *old) / double(elapsed) * 100);
        }
        lastProcessTimes_ = std::move(times);
    }
    lastSample_ = now;

    const double reading = std::min(std::max(machine, busiest), 99.0);
    double value = reading;
    if (!model_.expertSmoothCPU()) {
        history_.clear();
    } else {
        const auto n = static_cast<std::size_t>(std::max(2, model_.expertSmoothCPUReadings()));
        history_.push_back(reading);
        if (history_.size() > n)
            history_.erase(history_.begin(), history_.end() - static_cast<std::ptrdiff_t>(n));
        value = std::accumulate(history_.begin(), history_.end(), 0.0) / double(history_.size());
    }
    const int rounded = static_cast<int>(std::round(value));
    if (rounded == percent_)
        return;
    percent_ = rounded;
    emit percentChanged(percent_);
}

} // namespace deze::taskbar

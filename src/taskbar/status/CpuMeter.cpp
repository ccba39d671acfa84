/*
 * Each sampleCPUUsage call compares fresh counters with the stored ones to get a machine-wide
 * load, then asks sampleProcesses for the busiest process and publishes the larger, smoothed if
 * the model says so. sampleProcesses either walks all processes or rereads the watched few; both
 * ways go through busiestOf, which measures against lastProcessTimes_. Loads are differences, so
 * the very first sample only lays down baselines and measures 0.
 */
#include "taskbar/status/CpuMeter.h"

#include "model/AppModel.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>

namespace deze::taskbar {

CpuMeter::CpuMeter(const AppModel& model, platform::CpuStatistics& statistics, QObject* parent)
    : QObject(parent), model_(model), statistics_(statistics)
{ }

std::vector<double> CpuMeter::tickDeltas(const platform::CpuTicks& now, const platform::CpuTicks& before)
{
    std::vector<double> d;
    // The cast keeps the difference modulo 2^32, so a counter that wrapped from 4294967290 to 5
    // gives 11.
    for (std::size_t i = 0; i < now.size(); ++i)
        d.push_back(static_cast<double>(static_cast<std::uint32_t>(now[i] - before[i])));
    return d;
}

double CpuMeter::busiestOf(const QList<platform::ProcessCpuTime>& processes, std::uint64_t now,
    QHash<std::int32_t, ProcessReading>& into, std::vector<std::pair<double, std::int32_t>>* loads) const
{
    double busiest = 0;
    for (const auto& process : processes) {
        if (process.pid < 1)
            continue;
        double load = 0;
        const auto old = lastProcessTimes_.constFind(process.pid);
        // Needs an earlier reading, time passed since (or the division would be by zero) and
        // processor time that has not gone down, as it can when a new process takes over an old
        // pid. 50 units of work over 200 elapsed give 25. Otherwise the load stays 0, but the
        // reading is still recorded as the next baseline.
        if (old != lastProcessTimes_.constEnd() && now > old->at && old->time <= process.time)
            load = double(process.time - old->time) / double(now - old->at) * 100;
        busiest = std::max(busiest, load);
        into.insert(process.pid, { process.time, now });
        if (loads)
            loads->emplace_back(load, process.pid);
    }
    return busiest;
}

double CpuMeter::sampleProcesses(std::uint64_t now)
{
    if (samplesUntilFullWalk_ > 0 && !watched_.isEmpty()) {
        --samplesUntilFullWalk_;
        const auto some = statistics_.processTimesOf(watched_);
        if (!some) {
            // All of them ended: the next sample walks again.
            watched_.clear();
            return 0;
        }
        // The watched processes that ended leave the list until the next walk.
        QList<std::int32_t> running;
        for (const auto& process : *some)
            running.append(process.pid);
        watched_ = running;
        // Each one's old reading is looked up before it is replaced, so the table updates in place.
        return busiestOf(*some, now, lastProcessTimes_, nullptr);
    }
    const auto processes = statistics_.processTimes();
    if (!processes)
        return 0;
    // A walk that knew no process before measured nothing to choose by: the next walks again.
    const bool measured = std::any_of(processes->begin(), processes->end(),
        [this](const platform::ProcessCpuTime& p) { return lastProcessTimes_.contains(p.pid); });
    // The countdown starts at 3, so three watched samples follow before the fourth walks again.
    samplesUntilFullWalk_ = measured ? fullWalkEvery - 1 : 0;
    QHash<std::int32_t, ProcessReading> times;
    times.reserve(processes->size());
    std::vector<std::pair<double, std::int32_t>> loads;
    loads.reserve(std::size_t(processes->size()));
    const double busiest = busiestOf(*processes, now, times, &loads);
    // Replacing the table as a whole drops the readings of processes that have ended.
    lastProcessTimes_ = std::move(times);
    const auto watched = std::min<std::size_t>(loads.size(), std::size_t(watchedProcesses));
    // Pairs compare by load first, so the highest loads come to the front; only those are put in
    // order, and fewer than eight processes are all kept.
    std::partial_sort(loads.begin(), loads.begin() + std::ptrdiff_t(watched), loads.end(), std::greater<>());
    watched_.clear();
    for (std::size_t i = 0; i < watched; ++i)
        watched_.append(loads[i].second);
    return busiest;
}

bool CpuMeter::samplesCPUUsage() const
{
    return model_.speedOverriddenBool(u"cpuDisplay", model_.mediaShowCPU());
}

void CpuMeter::sampleCPUUsage()
{
    if (!samplesCPUUsage()) {
        // Dropping the baselines when the display goes off keeps the first sample after it returns
        // from averaging over the whole pause.
        if (lastTicks_) {
            lastTicks_.reset();
            lastProcessTimes_.clear();
            watched_.clear();
            samplesUntilFullWalk_ = 0;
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
        // Without ticks this is skipped, so the old baseline stays and the next difference covers
        // the longer span.
        lastTicks_ = ticks;
    }

    const double busiest = sampleProcesses(statistics_.monotonicNow());
    const double reading = std::min(std::max(machine, busiest), 99.0);
    double value = reading;
    if (!model_.expertSmoothCPU()) {
        // Emptied while smoothing is off, so turning it on again starts without stale readings.
        history_.clear();
    } else {
        const auto n = static_cast<std::size_t>(std::max(2, model_.expertSmoothCPUReadings()));
        history_.push_back(reading);
        // Trims from the oldest end, several at once if the setting was lowered. With two readings
        // kept, 20, 40 and then 60 average to 50.
        if (history_.size() > n)
            history_.erase(history_.begin(), history_.end() - static_cast<std::ptrdiff_t>(n));
        value = std::accumulate(history_.begin(), history_.end(), 0.0) / double(history_.size());
    }
    const int rounded = static_cast<int>(std::round(value));
    // Compared after rounding, so a move from 41.6 to 42.3 emits nothing.
    if (rounded == percent_)
        return;
    percent_ = rounded;
    emit percentChanged(percent_);
}

} // namespace deze::taskbar

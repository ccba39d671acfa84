#pragma once

#include "platform/EventMonitors.h"
#include "platform/Scheduler.h"

#include <map>

namespace deze::sim {

// Event monitors that tests feed: `inject` hands an event to every monitor that watches its
// kind, on the next turn of the (manual) clock, as the real desktop delivers them.
class SimEventMonitors final : public platform::EventMonitors {
public:
    explicit SimEventMonitors(platform::Scheduler& scheduler) : scheduler_(scheduler) { }

    platform::EventMonitorId addMonitor(platform::MonitoredInputs inputs,
        std::function<void(const platform::MonitoredEvent&)> handler) override;
    void removeMonitor(platform::EventMonitorId id) override;

    // Answers how many monitors will see it.
    int inject(const platform::MonitoredEvent& event);
    int installed() const { return static_cast<int>(monitors_.size()); }
    // The monitors that watch a kind now.
    int watching(platform::MonitoredInput kind) const;
    void setAvailable(bool available) { available_ = available; }

private:
    struct Entry {
        platform::MonitoredInputs inputs;
        std::function<void(const platform::MonitoredEvent&)> handler;
    };
    platform::Scheduler& scheduler_;
    std::map<platform::EventMonitorId, Entry> monitors_;
    platform::EventMonitorId next_ = 1;
    bool available_ = true;
};

} // namespace deze::sim

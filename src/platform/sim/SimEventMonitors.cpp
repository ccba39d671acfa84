/*
 * Keeps monitors by id with a mask of the kinds they watch, and delivers an injected event through
 * one scheduler post per matching monitor.
 */
#include "platform/sim/SimEventMonitors.h"

namespace deze::sim {

platform::EventMonitorId SimEventMonitors::addMonitor(
    platform::MonitoredInputs inputs, std::function<void(const platform::MonitoredEvent&)> handler)
{
    // 0 means that nothing was added: ids start at 1 and are not used again after a removal.
    if (!available_)
        return 0;
    const platform::EventMonitorId id = next_++;
    monitors_[id] = Entry { inputs, std::move(handler) };
    return id;
}

void SimEventMonitors::removeMonitor(platform::EventMonitorId id)
{
    monitors_.erase(id);
}

int SimEventMonitors::watching(platform::MonitoredInput kind) const
{
    int count = 0;
    for (const auto& [id, entry] : monitors_)
        if (entry.inputs & static_cast<platform::MonitoredInputs>(kind))
            ++count;
    return count;
}

int SimEventMonitors::inject(const platform::MonitoredEvent& event)
{
    int count = 0;
    for (const auto& [id, entry] : monitors_) {
        if (!(entry.inputs & static_cast<platform::MonitoredInputs>(event.kind)))
            continue;
        // Counted when the event is posted, so a monitor that is removed before its turn is still
        // in the answer.
        ++count;
        const platform::EventMonitorId monitor = id;
        // A monitor removed before the turn comes sees nothing.
        scheduler_.post([this, monitor, event] {
            if (auto it = monitors_.find(monitor); it != monitors_.end() && it->second.handler)
                it->second.handler(event);
        });
    }
    return count;
}

} // namespace deze::sim

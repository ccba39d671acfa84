#pragma once

#include "platform/EventMonitors.h"
#include "platform/Scheduler.h"

#include <map>
#include <memory>

class QSocketNotifier;

namespace deze::x11 {

class X11Clients;
class X11Connection;

// Event monitors from XInput2 raw events selected on the root window, on a connection of our
// own: raw presses, keys and motion reach us whatever grabs other clients hold, and Qt's own
// XInput handling never sees them. Only the kinds some monitor watches are selected (raw motion
// only while a motion monitor lives); the pointer of an event is read with xcb_query_pointer,
// once per batch of events.
class X11EventMonitors final : public platform::EventMonitors {
public:
    X11EventMonitors(X11Clients& clients, platform::Scheduler& scheduler);
    ~X11EventMonitors() override;
    X11EventMonitors(const X11EventMonitors&) = delete;
    X11EventMonitors& operator=(const X11EventMonitors&) = delete;

    platform::EventMonitorId addMonitor(platform::MonitoredInputs inputs,
        std::function<void(const platform::MonitoredEvent&)> handler) override;
    void removeMonitor(platform::EventMonitorId id) override;

private:
    bool open();
    void select();
    void readEvents();
    void deliver(platform::MonitoredInput kind, QPointF location, platform::MouseButtons buttons);

    struct Entry {
        platform::MonitoredInputs inputs;
        std::function<void(const platform::MonitoredEvent&)> handler;
    };
    X11Clients& clients_;
    platform::Scheduler& scheduler_;
    std::unique_ptr<X11Connection> own_;
    std::unique_ptr<QSocketNotifier> notifier_;
    std::uint8_t opcode_ = 0;
    bool unavailable_ = false;
    platform::MonitoredInputs selected_ = 0;
    std::map<platform::EventMonitorId, Entry> monitors_;
    platform::EventMonitorId next_ = 1;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace deze::x11

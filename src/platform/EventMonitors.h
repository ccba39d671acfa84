#pragma once

#include "platform/InputEvents.h"

#include <QPointF>

#include <cstdint>
#include <functional>

namespace deze::platform {

// The kinds of input an event monitor watches, as a bit mask.
enum class MonitoredInput : std::uint32_t {
    LeftDown = 1u << 0,
    RightDown = 1u << 1,
    OtherDown = 1u << 2,
    KeyDown = 1u << 3,
    Scroll = 1u << 4,
    Moved = 1u << 5,
};
using MonitoredInputs = std::uint32_t;

constexpr MonitoredInputs operator|(MonitoredInput a, MonitoredInput b)
{
    return static_cast<MonitoredInputs>(a) | static_cast<MonitoredInputs>(b);
}
constexpr MonitoredInputs operator|(MonitoredInputs a, MonitoredInput b)
{
    return a | static_cast<MonitoredInputs>(b);
}

namespace inputs {
// A press of any kind: what ends a hold-open.
constexpr MonitoredInputs anyPress = MonitoredInput::LeftDown | MonitoredInput::RightDown
    | MonitoredInput::OtherDown | MonitoredInput::KeyDown | MonitoredInput::Scroll;
constexpr MonitoredInputs mouseDown
    = MonitoredInput::LeftDown | MonitoredInput::RightDown | MonitoredInput::OtherDown;
} // namespace inputs

// One observed input event; `location` is the pointer in layer coordinates (top-left origin),
// `buttons` the mouse buttons held then.
struct MonitoredEvent {
    MonitoredInput kind = MonitoredInput::Moved;
    QPointF location;
    MouseButtons buttons = 0;
};

using EventMonitorId = std::uint64_t;

// Watches input anywhere on the desktop, whichever program it goes to and whatever grabs other
// programs hold, the program's own windows included. It only observes: nothing is consumed. A
// handler runs on the main thread on a later turn, never inside the delivery of the event.
class EventMonitors {
public:
    virtual ~EventMonitors() = default;

    // 0 when the desktop offers no such monitor (the caller then waits for nothing).
    virtual EventMonitorId addMonitor(
        MonitoredInputs inputs, std::function<void(const MonitoredEvent&)> handler)
        = 0;
    // Unknown or already removed identifiers are ignored.
    virtual void removeMonitor(EventMonitorId id) = 0;
};

} // namespace deze::platform

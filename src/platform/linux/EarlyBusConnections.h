#pragma once

#include <thread>

namespace deze::native {

// Reaches the session and the system bus on a thread of its own while the window layer starts,
// instead of on the main thread, which waited for the bus daemons' answers before the bar could
// show. A session bus without a given address may be started by libdbus (dbus-launch, a fork),
// and a child forked while a worker holds the allocator may never reach its exec (the sanitizer's
// allocator has no fork guard): such a bus is reached here and now, before any work runs beside.
// Made after the application object, before anything asks for a bus.
class EarlyBusConnections {
public:
    EarlyBusConnections();
    EarlyBusConnections(const EarlyBusConnections&) = delete;
    EarlyBusConnections& operator=(const EarlyBusConnections&) = delete;

private:
    std::jthread connector_;
};

} // namespace deze::native

#include "platform/linux/EarlyBusConnections.h"

#include <QDBusConnection>

namespace deze::native {

namespace {
void reachBuses()
{
    // Qt keeps the first connection to each bus; a later call from any thread waits for it.
    QDBusConnection::sessionBus();
    QDBusConnection::systemBus();
}
} // namespace

EarlyBusConnections::EarlyBusConnections()
{
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        reachBuses();
    else
        connector_ = std::jthread(reachBuses);
}

} // namespace deze::native

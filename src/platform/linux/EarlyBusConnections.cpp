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
    // An address may itself ask for a bus to be started ("autolaunch:", one of a list).
    const QByteArray address = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    if (address.isEmpty() || address.contains("autolaunch:"))
        reachBuses();
    else
        connector_ = std::jthread(reachBuses);
}

} // namespace deze::native

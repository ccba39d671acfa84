/*
 * Starts a dbus-daemon, reads the address it prints, and hands that address to connections and
 * child environments.
 */
#include "support/PrivateBus.h"

using namespace Qt::StringLiterals;

namespace deze::test {

PrivateBus::PrivateBus()
{
    // Keeps the daemon's stderr out of the output the address is read from.
    daemon_.setProcessChannelMode(QProcess::SeparateChannels);
    daemon_.start(u"dbus-daemon"_s, { u"--session"_s, u"--nofork"_s, u"--print-address=1"_s });
    // Each wait lasts up to five seconds; on failure the address stays empty.
    if (!daemon_.waitForStarted(5000) || !daemon_.waitForReadyRead(5000))
        return;
    address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
}

PrivateBus::~PrivateBus()
{
    daemon_.terminate();
    if (!daemon_.waitForFinished(3000)) {
        daemon_.kill();
        daemon_.waitForFinished(3000);
    }
}

QDBusConnection PrivateBus::connection(const QString& name) const
{
    return QDBusConnection::connectToBus(address_, name);
}

QProcessEnvironment PrivateBus::environment(Role role) const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Only the chosen role's variable is replaced; the other keeps its inherited value.
    env.insert(
        role == Role::Session ? u"DBUS_SESSION_BUS_ADDRESS"_s : u"DBUS_SYSTEM_BUS_ADDRESS"_s, address_);
    return env;
}

} // namespace deze::test

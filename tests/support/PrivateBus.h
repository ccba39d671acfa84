#pragma once

#include <QDBusConnection>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

namespace deze::test {

// A dbus-daemon of the test's own, apart from every bus the machine has: it stands in for the
// system bus (or a second session bus) of the processes the test starts. Stopped with the object.
class PrivateBus {
public:
    PrivateBus();
    ~PrivateBus();
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    // Empty when the daemon did not start.
    const QString& address() const { return address_; }
    // The test's own connection to the bus, by `name`.
    QDBusConnection connection(const QString& name) const;
    // The test's environment with this bus as the session bus or as the system bus.
    enum class Role { Session, System };
    QProcessEnvironment environment(Role role) const;

private:
    QProcess daemon_;
    QString address_;
};

} // namespace deze::test

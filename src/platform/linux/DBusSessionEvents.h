#pragma once

#include "platform/SessionEvents.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QString>

namespace deze::native {

// Session events from logind (PrepareForSleep, the session's Active property) on the system bus
// and from org.freedesktop.ScreenSaver (ActiveChanged) on the session bus. Any program on a bus
// can send a signal with these names, so a signal counts only when its sender is the current
// owner of the service's bus name.
class DBusSessionEvents final : public platform::SessionEvents {
    Q_OBJECT
public:
    DBusSessionEvents();
    // The buses to listen on (tests pass their private bus for both) and the process whose logind
    // session is watched.
    DBusSessionEvents(QDBusConnection systemBus, QDBusConnection sessionBus, quint32 sessionOfPid);

    static constexpr auto login1Service = "org.freedesktop.login1";
    static constexpr auto screenSaverService = "org.freedesktop.ScreenSaver";

    // The logind session object once it is known; empty before.
    QString sessionPath() const { return sessionPath_; }

Q_SIGNALS:
    // The session object became known and is watched.
    void sessionWatched();

private Q_SLOTS:
    void prepareForSleep(const QDBusMessage& message);
    void screenSaverActiveChanged(const QDBusMessage& message);
    void sessionPropertiesChanged(const QDBusMessage& message);

private:
    void watchSessionOf(quint32 pid);
    static bool fromOwner(QDBusConnection& bus, const QString& service, const QDBusMessage& message);

    QDBusConnection system_;
    QDBusConnection session_;
    QString sessionPath_;
};

} // namespace deze::native

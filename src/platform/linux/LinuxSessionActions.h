#pragma once

#include "platform/SessionActions.h"

#include <QDBusConnection>
#include <QString>

namespace deze::native {

// The power and session requests over D-Bus. Sleep, restart and shut down go to logind on the
// system bus (interactive, so the system may ask for a password). Logging out goes to the first
// session manager that is on the session bus (GNOME's, which MATE and Cinnamon also serve, Xfce's,
// KDE's); the session is never ended from outside. Switching users asks LightDM's seat at
// XDG_SEAT_PATH to show its greeter.
class LinuxSessionActions final : public platform::SessionActions {
public:
    static constexpr const char* logindService = "org.freedesktop.login1";
    static constexpr const char* displayManagerService = "org.freedesktop.DisplayManager";

    LinuxSessionActions(QDBusConnection systemBus, QDBusConnection sessionBus, QString seatPath);

    bool request(platform::SessionAction action, bool confirm) override;

private:
    bool logind(const QString& method);
    bool logOut(bool confirm);
    bool switchUser();

    QDBusConnection system_;
    QDBusConnection session_;
    QString seatPath_;
};

} // namespace deze::native

#pragma once

#include "platform/SessionActions.h"

#include <QDBusConnection>
#include <QObject>
#include <QString>

#include <chrono>

class QDBusMessage;

namespace deze::native {

// How long a session request may go unanswered before it is told as not answered: one that may
// wait on the user (a password, the session manager's own question) gets longer.
struct SessionCallTimeouts {
    std::chrono::milliseconds call { 25000 };
    std::chrono::milliseconds waitingOnUser { 120000 };
};

// The power and session requests over D-Bus, none of them waited for. Sleep, restart and shut down
// go to logind on the system bus (interactive, so the system may ask for a password). Logging out
// goes to the first session manager that is on the session bus (GNOME's, which MATE and Cinnamon
// also serve, Xfce's, KDE's); the session is never ended from outside. Switching users asks
// LightDM's seat at XDG_SEAT_PATH to show its greeter.
class LinuxSessionActions final : public platform::SessionActions {
public:
    static constexpr const char* logindService = "org.freedesktop.login1";
    static constexpr const char* displayManagerService = "org.freedesktop.DisplayManager";

    LinuxSessionActions(QDBusConnection systemBus, QDBusConnection sessionBus, QString seatPath,
        SessionCallTimeouts timeouts = {});

    void request(platform::SessionAction action, bool confirm, Answer answered) override;

private:
    void logind(const QString& method, Answer answered);
    // The session managers from the `index`th on, until one is there.
    void logOut(std::size_t index, bool confirm, Answer answered);
    void switchUser(Answer answered);
    // Sends the call and tells its answer; a service that is not there is NoService.
    void call(QDBusConnection& bus, const QDBusMessage& message, std::chrono::milliseconds timeout,
        std::function<void(platform::SessionRequestOutcome)> answered);

    QDBusConnection system_;
    QDBusConnection session_;
    QString seatPath_;
    SessionCallTimeouts timeouts_;
    // Holds the calls on their way: an answer after this is gone is dropped with it.
    QObject calls_;
};

} // namespace deze::native

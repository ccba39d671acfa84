/*
 * Sends power, log-out and user-switch requests over D-Bus and reports each result through a
 * callback. request() picks the bus, message and timeout by way of a helper, and the helpers meet
 * in call(), which sends without blocking and reduces the reply's error to an outcome. Logging out
 * builds on that outcome: NoService moves on to the next session manager, and another outcome ends
 * the search. The callback can run before request() returns, when the bus is not connected or
 * there is nothing to ask, so a caller must be ready for that.
 */
#include "platform/linux/LinuxSessionActions.h"

#include "platform/linux/LinuxLog.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>

#include <array>

using namespace Qt::StringLiterals;

namespace deze::native {

using platform::SessionRequestOutcome;

namespace {

// The grouping steers logOut: an error counted as NoService makes it try the next manager, so only
// errors that mean nobody took the call belong there. An error not listed, such as denied access,
// comes from a service that is there and counts as Refused.
SessionRequestOutcome outcomeOf(const QDBusError& error)
{
    switch (error.type()) {
    case QDBusError::NoError:
        return SessionRequestOutcome::Taken;
    case QDBusError::ServiceUnknown:
    case QDBusError::UnknownObject:
    case QDBusError::UnknownInterface:
    case QDBusError::UnknownMethod:
    case QDBusError::Disconnected:
        return SessionRequestOutcome::NoService;
    case QDBusError::NoReply:
    case QDBusError::Timeout:
    case QDBusError::TimedOut:
        return SessionRequestOutcome::NoAnswer;
    default:
        return SessionRequestOutcome::Refused;
    }
}

// An entry's position in the array also selects its arguments in logOut, so adding or reordering
// entries means changing the cases there.
struct Manager {
    const char* service;
    const char* path;
    const char* interface;
    const char* method;
};

// GNOME (MATE and Cinnamon serve the same interface), Xfce, KDE: the first that is there.
constexpr std::array managers {
    Manager { "org.gnome.SessionManager", "/org/gnome/SessionManager", "org.gnome.SessionManager", "Logout" },
    Manager { "org.xfce.SessionManager", "/org/xfce/SessionManager", "org.xfce.Session.Manager", "Logout" },
    Manager { "org.kde.ksmserver", "/KSMServer", "org.kde.KSMServerInterface", "logout" },
};

} // namespace

LinuxSessionActions::LinuxSessionActions(
    QDBusConnection systemBus, QDBusConnection sessionBus, QString seatPath, SessionCallTimeouts timeouts)
    : system_(std::move(systemBus)),
      session_(std::move(sessionBus)),
      seatPath_(std::move(seatPath)),
      timeouts_(timeouts)
{ }

// confirm has an effect only for logging out; the other actions ignore it.
void LinuxSessionActions::request(platform::SessionAction action, bool confirm, Answer answered)
{
    switch (action) {
    case platform::SessionAction::Sleep:
        return logind(u"Suspend"_s, std::move(answered));
    case platform::SessionAction::Restart:
        return logind(u"Reboot"_s, std::move(answered));
    case platform::SessionAction::ShutDown:
        return logind(u"PowerOff"_s, std::move(answered));
    case platform::SessionAction::LogOut:
        return logOut(0, confirm, std::move(answered));
    case platform::SessionAction::SwitchUser:
        return switchUser(std::move(answered));
    }
    // Reached only by a value that none of the cases name; the caller still gets its answer.
    answered(SessionRequestOutcome::NoService);
}

void LinuxSessionActions::call(QDBusConnection& bus, const QDBusMessage& message,
    std::chrono::milliseconds timeout, std::function<void(SessionRequestOutcome)> answered)
{
    if (!bus.isConnected()) {
        // Answers straight away, inside the call, while a sent message is answered later from the
        // event loop.
        answered(SessionRequestOutcome::NoService);
        return;
    }
    // calls_ is both the watcher's parent and the context of the connection, so destroying it ends
    // the watcher and the lambda with it.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(message, int(timeout.count())), &calls_);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, &calls_,
        [watcher, message, answered = std::move(answered)] {
            watcher->deleteLater();
            const auto outcome = outcomeOf(watcher->error());
            // A missing service is not logged, since in logOut it is a normal step on the way to
            // the next manager.
            if (outcome != SessionRequestOutcome::Taken && outcome != SessionRequestOutcome::NoService)
                qCWarning(lcLinux, "%s did not take %s: %s", qUtf8Printable(message.service()),
                    qUtf8Printable(message.member()), qUtf8Printable(watcher->error().message()));
            answered(outcome);
        });
}

void LinuxSessionActions::logind(const QString& method, Answer answered)
{
    auto message = QDBusMessage::createMethodCall(QString::fromLatin1(logindService),
        u"/org/freedesktop/login1"_s, u"org.freedesktop.login1.Manager"_s, method);
    message << true; // interactive: polkit may ask the user
    // The longer timeout, 120000 ms by default, because the reply may wait until the user has
    // dealt with the password dialog.
    call(system_, message, timeouts_.waitingOnUser, std::move(answered));
}

void LinuxSessionActions::logOut(std::size_t index, bool confirm, Answer answered)
{
    // Ends the chain: with three managers and none there, the indexes 0, 1 and 2 each give
    // NoService and index 3 answers it to the caller.
    if (index >= managers.size()) {
        answered(SessionRequestOutcome::NoService);
        return;
    }
    const Manager& m = managers[index];
    auto message = QDBusMessage::createMethodCall(QString::fromLatin1(m.service), QString::fromLatin1(m.path),
        QString::fromLatin1(m.interface), QString::fromLatin1(m.method));
    // QtDBus derives the message signature from the C++ types, so the casts matter: one uint for
    // the first manager, two bools for the second, three ints for the last.
    switch (index) {
    case 0: // 0 asks first, 1 does not
        message << uint(confirm ? 0 : 1);
        break;
    case 1: // show the dialog, allow saving the session
        message << confirm << true;
        break;
    default: // confirm 1 or 0, type 0 (only log out), mode 3 (interactive) or 0
        message << int(confirm ? 1 : 0) << int(0) << int(confirm ? 3 : 0);
        break;
    }
    call(session_, message, confirm ? timeouts_.waitingOnUser : timeouts_.call,
        [this, index, confirm, answered = std::move(answered)](SessionRequestOutcome outcome) mutable {
            // Only a manager that is not there passes the request on. After a refusal or a missing
            // answer another one is not asked, as the first may already have acted or shown its
            // dialog.
            if (outcome == SessionRequestOutcome::NoService)
                logOut(index + 1, confirm, std::move(answered));
            else
                answered(outcome);
        });
}

void LinuxSessionActions::switchUser(Answer answered)
{
    // A D-Bus object path starts with a slash, so an empty or malformed seat path is answered here
    // without sending a message.
    if (!seatPath_.startsWith(u'/')) {
        answered(SessionRequestOutcome::NoService);
        return;
    }
    // The greeter comes up at once; a refusal is the failure the dialog tells about.
    const auto message = QDBusMessage::createMethodCall(QString::fromLatin1(displayManagerService), seatPath_,
        u"org.freedesktop.DisplayManager.Seat"_s, u"SwitchToGreeter"_s);
    call(system_, message, timeouts_.call, std::move(answered));
}

} // namespace deze::native

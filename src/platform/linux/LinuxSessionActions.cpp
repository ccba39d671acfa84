#include "platform/linux/LinuxSessionActions.h"

#include "platform/linux/LinuxLog.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>

using namespace Qt::StringLiterals;

namespace deze::native {

namespace {

bool registered(QDBusConnection& bus, const QString& service)
{
    if (!bus.isConnected() || !bus.interface())
        return false;
    return bus.interface()->isServiceRegistered(service).value();
}

// The answer of a request that may wait on the user (a password, the manager's own question)
// is not awaited; only that it could be sent.
bool send(QDBusConnection& bus, const QDBusMessage& call)
{
    if (!bus.send(call)) {
        qCWarning(
            lcLinux, "Could not send %s.%s", qUtf8Printable(call.interface()), qUtf8Printable(call.member()));
        return false;
    }
    return true;
}

} // namespace

LinuxSessionActions::LinuxSessionActions(
    QDBusConnection systemBus, QDBusConnection sessionBus, QString seatPath)
    : system_(std::move(systemBus)), session_(std::move(sessionBus)), seatPath_(std::move(seatPath))
{ }

bool LinuxSessionActions::request(platform::SessionAction action, bool confirm)
{
    switch (action) {
    case platform::SessionAction::Sleep:
        return logind(u"Suspend"_s);
    case platform::SessionAction::Restart:
        return logind(u"Reboot"_s);
    case platform::SessionAction::ShutDown:
        return logind(u"PowerOff"_s);
    case platform::SessionAction::LogOut:
        return logOut(confirm);
    case platform::SessionAction::SwitchUser:
        return switchUser();
    }
    return false;
}

bool LinuxSessionActions::logind(const QString& method)
{
    const QString service = QString::fromLatin1(logindService);
    if (!registered(system_, service))
        return false;
    auto call = QDBusMessage::createMethodCall(
        service, u"/org/freedesktop/login1"_s, u"org.freedesktop.login1.Manager"_s, method);
    call << true; // interactive: polkit may ask the user
    return send(system_, call);
}

bool LinuxSessionActions::logOut(bool confirm)
{
    // GNOME: 0 asks first, 1 does not. MATE and Cinnamon serve the same interface.
    if (registered(session_, u"org.gnome.SessionManager"_s)) {
        auto call = QDBusMessage::createMethodCall(u"org.gnome.SessionManager"_s,
            u"/org/gnome/SessionManager"_s, u"org.gnome.SessionManager"_s, u"Logout"_s);
        call << uint(confirm ? 0 : 1);
        return send(session_, call);
    }
    // Xfce: show the dialog, allow saving the session.
    if (registered(session_, u"org.xfce.SessionManager"_s)) {
        auto call = QDBusMessage::createMethodCall(u"org.xfce.SessionManager"_s,
            u"/org/xfce/SessionManager"_s, u"org.xfce.Session.Manager"_s, u"Logout"_s);
        call << confirm << true;
        return send(session_, call);
    }
    // KDE: confirm 1 or 0, type 0 (only log out), mode 3 (interactive) or 0.
    if (registered(session_, u"org.kde.ksmserver"_s)) {
        auto call = QDBusMessage::createMethodCall(
            u"org.kde.ksmserver"_s, u"/KSMServer"_s, u"org.kde.KSMServerInterface"_s, u"logout"_s);
        call << int(confirm ? 1 : 0) << int(0) << int(confirm ? 3 : 0);
        return send(session_, call);
    }
    return false;
}

bool LinuxSessionActions::switchUser()
{
    const QString service = QString::fromLatin1(displayManagerService);
    if (!seatPath_.startsWith(u'/') || !registered(system_, service))
        return false;
    auto call = QDBusMessage::createMethodCall(
        service, seatPath_, u"org.freedesktop.DisplayManager.Seat"_s, u"SwitchToGreeter"_s);
    // The greeter comes up at once; a refusal is the failure the dialog tells about.
    const QDBusMessage reply = system_.call(call, QDBus::Block, 5000);
    if (reply.type() == QDBusMessage::ReplyMessage)
        return true;
    qCWarning(lcLinux, "The display manager did not switch to its greeter: %s",
        qUtf8Printable(reply.errorMessage()));
    return false;
}

} // namespace deze::native

/*
 * Passes lock and screen saver requests to D-Bus services without reading a reply. Both public
 * methods first ask the session bus whether the screen saver name is registered, afresh on each
 * call. Without it, locking falls back to logind on the system bus, while activation reports
 * false. A true result means only that the message was queued for sending.
 */
#include "platform/linux/ScreenSaverService.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>

using namespace Qt::StringLiterals;

namespace deze::native {

namespace {

const QString screenSaverService = u"org.freedesktop.ScreenSaver"_s;

bool sessionHasScreenSaver()
{
    auto bus = QDBusConnection::sessionBus();
    return bus.isConnected() && bus.interface() && bus.interface()->isServiceRegistered(screenSaverService);
}

bool send(QDBusConnection bus, QDBusMessage message)
{
    // The answer is not waited for: the lock or the saver shows, or it does not.
    return bus.isConnected() && bus.send(message);
}

} // namespace

bool ScreenSaverService::lockScreen()
{
    if (sessionHasScreenSaver())
        return send(QDBusConnection::sessionBus(),
            QDBusMessage::createMethodCall(
                screenSaverService, u"/org/freedesktop/ScreenSaver"_s, screenSaverService, u"Lock"_s));
    return send(QDBusConnection::systemBus(),
        QDBusMessage::createMethodCall(u"org.freedesktop.login1"_s, u"/org/freedesktop/login1/session/auto"_s,
            u"org.freedesktop.login1.Session"_s, u"Lock"_s));
}

bool ScreenSaverService::activate()
{
    if (!sessionHasScreenSaver())
        return false;
    auto message = QDBusMessage::createMethodCall(
        screenSaverService, u"/org/freedesktop/ScreenSaver"_s, screenSaverService, u"SetActive"_s);
    // QtDBus derives the signature from the C++ type, so the argument has to be a real bool.
    message << true;
    return send(QDBusConnection::sessionBus(), message);
}

} // namespace deze::native

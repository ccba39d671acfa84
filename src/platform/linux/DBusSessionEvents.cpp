/*
 * Turns D-Bus signals about sleep, the screen saver and the login session into the signals of
 * `SessionEvents`. The constructor subscribes to what it can at once; the session's own changes
 * need its object path first, so they follow an asynchronous answer from logind. Each slot takes
 * the raw message, checks the shape of its arguments, then its sender through `fromOwner`, and
 * only then emits. A bus that is not connected silences its own events and leaves the other's
 * working.
 */
#include "platform/linux/DBusSessionEvents.h"

#include "platform/linux/LinuxLog.h"

#include <QDBusConnectionInterface>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QVariantMap>

#include <unistd.h>

namespace deze::native {

namespace {

const QString login1 = QString::fromLatin1(DBusSessionEvents::login1Service);
const QString screenSaver = QString::fromLatin1(DBusSessionEvents::screenSaverService);
const QString login1Path = QStringLiteral("/org/freedesktop/login1");
const QString managerInterface = QStringLiteral("org.freedesktop.login1.Manager");
const QString sessionInterface = QStringLiteral("org.freedesktop.login1.Session");
const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
} // namespace

// Watches the session that this very process belongs to.
DBusSessionEvents::DBusSessionEvents()
    : DBusSessionEvents(
        QDBusConnection::systemBus(), QDBusConnection::sessionBus(), static_cast<quint32>(::getpid()))
{ }

DBusSessionEvents::DBusSessionEvents(
    QDBusConnection systemBus, QDBusConnection sessionBus, quint32 sessionOfPid)
    : system_(std::move(systemBus)), session_(std::move(sessionBus))
{
    // Connected without a service so that every sender reaches the slots, which then check it:
    // the check is ours, and it holds whatever the library does with well-known names.
    if (system_.isConnected()) {
        // A slot that takes the whole message can read the sender from it, but is also called for
        // any argument types, so the slots check those themselves.
        system_.connect({}, login1Path, managerInterface, QStringLiteral("PrepareForSleep"), this,
            SLOT(prepareForSleep(QDBusMessage)));
        watchSessionOf(sessionOfPid);
    } else {
        qCDebug(lcLinux) << "no system bus: sleep and session changes are not reported";
    }
    if (session_.isConnected()) {
        for (const auto& path :
            { QStringLiteral("/org/freedesktop/ScreenSaver"), QStringLiteral("/ScreenSaver") })
            session_.connect({}, path, screenSaver, QStringLiteral("ActiveChanged"), this,
                SLOT(screenSaverActiveChanged(QDBusMessage)));
    } else {
        qCDebug(lcLinux) << "no session bus: screen saver changes are not reported";
    }
}

// Asynchronous, so construction does not wait for logind.
void DBusSessionEvents::watchSessionOf(quint32 pid)
{
    auto call = QDBusMessage::createMethodCall(
        login1, login1Path, managerInterface, QStringLiteral("GetSessionByPID"));
    // The method takes an unsigned 32-bit number; a signed one would go out with another D-Bus
    // signature.
    call << pid;
    // Owned by this object, so an answer that comes after its end calls nothing.
    auto* watcher = new QDBusPendingCallWatcher(system_.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        QDBusPendingReply<QDBusObjectPath> reply = *w;
        // Also taken when the reply is not an object path. The path then stays empty and
        // `sessionWatched` is never emitted, while sleep is still reported.
        if (reply.isError()) {
            qCDebug(lcLinux) << "no logind session:" << reply.error().message();
            return;
        }
        sessionPath_ = reply.value().path();
        // Bound to this one path, so other sessions' changes do not arrive. Only changes are
        // reported; the current state is not asked for.
        system_.connect({}, sessionPath_, propertiesInterface, QStringLiteral("PropertiesChanged"), this,
            SLOT(sessionPropertiesChanged(QDBusMessage)));
        // Last, so that a listener finds `sessionPath()` filled and the subscription made.
        Q_EMIT sessionWatched();
    });
}

bool DBusSessionEvents::fromOwner(QDBusConnection& bus, const QString& service, const QDBusMessage& message)
{
    // Asked anew for each message, so a service that restarts under a new unique name is still
    // accepted. This is a round trip to the bus, which is why the slots check the arguments first.
    const auto owner = bus.interface() ? bus.interface()->serviceOwner(service) : QDBusReply<QString>();
    // Both sides are unique names: with the owner at ":1.7", a message from ":1.93" is dropped.
    // The empty check also covers the default reply used when there is no bus interface.
    if (owner.isValid() && !owner.value().isEmpty() && owner.value() == message.service())
        return true;
    qCDebug(lcLinux) << "ignored" << message.member() << "from" << message.service() << "which does not own"
                     << service;
    return false;
}

void DBusSessionEvents::prepareForSleep(const QDBusMessage& message)
{
    const auto arguments = message.arguments();
    // The size is tested before `first()`, which needs an element. The type must be exactly bool,
    // because `toBool` would also convert numbers and strings.
    if (arguments.size() != 1 || arguments.first().metaType() != QMetaType::fromType<bool>()
        || !fromOwner(system_, login1, message))
        return;
    // logind sends true just before the machine sleeps and false after it resumes.
    if (arguments.first().toBool())
        Q_EMIT screensDidSleep();
    else
        Q_EMIT screensDidWake();
}

void DBusSessionEvents::screenSaverActiveChanged(const QDBusMessage& message)
{
    const auto arguments = message.arguments();
    // The owner is looked up on the session bus here, where this service lives.
    if (arguments.size() != 1 || arguments.first().metaType() != QMetaType::fromType<bool>()
        || !fromOwner(session_, screenSaver, message))
        return;
    if (arguments.first().toBool())
        Q_EMIT screenSaverStarted();
    else
        Q_EMIT screenSaverStopped();
}

void DBusSessionEvents::sessionPropertiesChanged(const QDBusMessage& message)
{
    const auto arguments = message.arguments();
    // The arguments are the interface, the changed values and the invalidated names; only the
    // first two are needed.
    if (arguments.size() < 2 || arguments.at(0).toString() != sessionInterface
        || !fromOwner(system_, login1, message))
        return;
    const auto changed = qdbus_cast<QVariantMap>(arguments.at(1));
    const auto active = changed.find(QStringLiteral("Active"));
    // Other properties of the session change too, and those messages end here.
    if (active == changed.end())
        return;
    // The value may come wrapped in a `QDBusVariant`; without unwrapping, the bool test below
    // would reject it.
    const auto value = active->canConvert<QDBusVariant>() ? active->value<QDBusVariant>().variant() : *active;
    if (value.metaType() != QMetaType::fromType<bool>())
        return;
    if (value.toBool())
        Q_EMIT sessionDidBecomeActive();
    else
        Q_EMIT sessionDidResignActive();
}

} // namespace deze::native

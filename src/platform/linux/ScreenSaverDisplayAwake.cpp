#include "platform/linux/ScreenSaverDisplayAwake.h"

#include "platform/linux/LinuxLog.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>

namespace deze::native {

namespace {
const QString screenSaverService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString screenSaverPath = QStringLiteral("/org/freedesktop/ScreenSaver");
const QString login1 = QStringLiteral("org.freedesktop.login1");
const QString applicationName = QStringLiteral("Deze");
const QString reason = QStringLiteral("User-selected display hold until turned off");
} // namespace

ScreenSaverDisplayAwake::ScreenSaverDisplayAwake(
    QDBusConnection sessionBus, QDBusConnection systemBus, std::chrono::milliseconds callTimeout)
    : session_(std::move(sessionBus)), system_(std::move(systemBus)), callTimeoutMs_(int(callTimeout.count()))
{
    // A cookie holds while the service that gave it is on the bus: its leaving is heard, never
    // asked for.
    if (session_.isConnected()) {
        watcher_ = new QDBusServiceWatcher(
            screenSaverService, session_, QDBusServiceWatcher::WatchForOwnerChange, this);
        connect(watcher_, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString&, const QString& oldOwner, const QString&) { ownerChanged(oldOwner); });
    }
}

void ScreenSaverDisplayAwake::ownerChanged(const QString& oldOwner)
{
    if (oldOwner.isEmpty())
        return;
    for (auto it = holds_.begin(); it != holds_.end();) {
        if (it->cookie && it->owner == oldOwner)
            it = holds_.erase(it);
        else
            ++it;
    }
}

void ScreenSaverDisplayAwake::inhibitScreenSaver(quint32 id)
{
    if (!session_.isConnected()) {
        inhibitIdle(id);
        return;
    }
    auto call = QDBusMessage::createMethodCall(
        screenSaverService, screenSaverPath, screenSaverService, QStringLiteral("Inhibit"));
    call << applicationName << reason;
    auto* watcher = new QDBusPendingCallWatcher(session_.asyncCall(call, callTimeoutMs_), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, id] {
        watcher->deleteLater();
        const auto found = holds_.find(id);
        if (found == holds_.end())
            return;
        const QDBusPendingReply<quint32> cookie = *watcher;
        if (cookie.isError()) {
            if (cookie.error().type() != QDBusError::ServiceUnknown)
                qCWarning(lcLinux).noquote()
                    << "the screen saver refused a display hold:" << cookie.error().message();
            inhibitIdle(id);
            return;
        }
        found->cookie = cookie.value();
        found->owner = watcher->reply().service();
        if (found->released)
            unInhibit(id, *found);
    });
}

void ScreenSaverDisplayAwake::inhibitIdle(quint32 id)
{
    if (!system_.isConnected()) {
        refused(id);
        return;
    }
    auto call = QDBusMessage::createMethodCall(login1, QStringLiteral("/org/freedesktop/login1"),
        login1 + QStringLiteral(".Manager"), QStringLiteral("Inhibit"));
    call << QStringLiteral("idle") << applicationName << reason << QStringLiteral("block");
    auto* watcher = new QDBusPendingCallWatcher(system_.asyncCall(call, callTimeoutMs_), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, id] {
        watcher->deleteLater();
        const auto found = holds_.find(id);
        if (found == holds_.end())
            return;
        const QDBusPendingReply<QDBusUnixFileDescriptor> fd = *watcher;
        if (fd.isError() || !fd.value().isValid()) {
            qCWarning(lcLinux).noquote() << "logind refused an idle inhibitor:" << fd.error().message();
            refused(id);
            return;
        }
        // Closing logind's descriptor ends its inhibitor: one let go meanwhile ends here.
        if (found->released)
            holds_.erase(found);
        else
            found->inhibitor = fd.value();
    });
}

void ScreenSaverDisplayAwake::refused(quint32 id)
{
    const auto found = holds_.find(id);
    if (found == holds_.end())
        return;
    const bool wanted = !found->released;
    holds_.erase(found);
    if (wanted)
        emit holdRefused(id);
}

void ScreenSaverDisplayAwake::unInhibit(quint32 id, Hold hold)
{
    holds_.remove(id);
    auto call = QDBusMessage::createMethodCall(
        hold.owner, screenSaverPath, screenSaverService, QStringLiteral("UnInhibit"));
    call << *hold.cookie;
    auto* watcher = new QDBusPendingCallWatcher(session_.asyncCall(call, callTimeoutMs_), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, id, hold] {
        watcher->deleteLater();
        // A service that has gone took its holds with it.
        if (!watcher->isError() || watcher->error().type() == QDBusError::ServiceUnknown)
            return;
        qCWarning(lcLinux).noquote() << "the screen saver did not end the display hold:"
                                     << watcher->error().message();
        Hold kept = hold;
        kept.released = false;
        holds_.insert(id, kept);
        emit releaseRefused(id);
    });
}

std::optional<quint32> ScreenSaverDisplayAwake::create()
{
    if (!session_.isConnected() && !system_.isConnected())
        return std::nullopt;
    holds_.insert(++last_, Hold {});
    inhibitScreenSaver(last_);
    return last_;
}

bool ScreenSaverDisplayAwake::release(quint32 id)
{
    const auto found = holds_.find(id);
    if (found == holds_.end() || found->released)
        return false;
    if (found->asking()) {
        // Ended when the system answers.
        found->released = true;
        return true;
    }
    if (found->cookie) {
        unInhibit(id, *found);
        return true;
    }
    holds_.erase(found);
    return true;
}

bool ScreenSaverDisplayAwake::isActive(quint32 id)
{
    const auto found = holds_.constFind(id);
    return found != holds_.constEnd() && !found->released;
}

} // namespace deze::native

#include "platform/linux/ScreenSaverDisplayAwake.h"

#include "platform/linux/LinuxLog.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>

namespace deze::native {

namespace {
const QString screenSaverService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString screenSaverPath = QStringLiteral("/org/freedesktop/ScreenSaver");
const QString login1 = QStringLiteral("org.freedesktop.login1");
const QString applicationName = QStringLiteral("Deze");
const QString reason = QStringLiteral("User-selected display hold until turned off");
constexpr int callTimeoutMs = 1000;
} // namespace

ScreenSaverDisplayAwake::ScreenSaverDisplayAwake(QDBusConnection sessionBus, QDBusConnection systemBus)
    : session_(std::move(sessionBus)), system_(std::move(systemBus))
{ }

QString ScreenSaverDisplayAwake::screenSaverOwner() const
{
    if (!session_.isConnected() || !session_.interface())
        return {};
    const QDBusReply<QString> owner = session_.interface()->serviceOwner(screenSaverService);
    return owner.isValid() ? owner.value() : QString();
}

std::optional<ScreenSaverDisplayAwake::Hold> ScreenSaverDisplayAwake::inhibitScreenSaver()
{
    const QString owner = screenSaverOwner();
    if (owner.isEmpty())
        return std::nullopt;
    auto call = QDBusMessage::createMethodCall(
        owner, screenSaverPath, screenSaverService, QStringLiteral("Inhibit"));
    call << applicationName << reason;
    const QDBusReply<quint32> cookie = session_.call(call, QDBus::Block, callTimeoutMs);
    if (!cookie.isValid()) {
        qCWarning(lcLinux).noquote() << "the screen saver refused a display hold:"
                                     << cookie.error().message();
        return std::nullopt;
    }
    return Hold { cookie.value(), owner, {} };
}

std::optional<ScreenSaverDisplayAwake::Hold> ScreenSaverDisplayAwake::inhibitIdle()
{
    if (!system_.isConnected())
        return std::nullopt;
    auto call = QDBusMessage::createMethodCall(login1, QStringLiteral("/org/freedesktop/login1"),
        login1 + QStringLiteral(".Manager"), QStringLiteral("Inhibit"));
    call << QStringLiteral("idle") << applicationName << reason << QStringLiteral("block");
    const QDBusReply<QDBusUnixFileDescriptor> fd = system_.call(call, QDBus::Block, callTimeoutMs);
    if (!fd.isValid() || !fd.value().isValid()) {
        qCWarning(lcLinux).noquote() << "logind refused an idle inhibitor:" << fd.error().message();
        return std::nullopt;
    }
    return Hold { std::nullopt, {}, fd.value() };
}

std::optional<quint32> ScreenSaverDisplayAwake::create()
{
    auto hold = inhibitScreenSaver();
    if (!hold)
        hold = inhibitIdle();
    if (!hold)
        return std::nullopt;
    holds_.insert(++last_, *hold);
    return last_;
}

bool ScreenSaverDisplayAwake::release(quint32 id)
{
    const auto found = holds_.find(id);
    if (found == holds_.end())
        return false;
    if (found->cookie) {
        auto call = QDBusMessage::createMethodCall(
            found->owner, screenSaverPath, screenSaverService, QStringLiteral("UnInhibit"));
        call << *found->cookie;
        const QDBusMessage reply = session_.call(call, QDBus::Block, callTimeoutMs);
        if (reply.type() == QDBusMessage::ErrorMessage) {
            qCWarning(lcLinux).noquote()
                << "the screen saver did not end the display hold:" << reply.errorMessage();
            return false;
        }
    }
    // Closing logind's descriptor ends its inhibitor.
    holds_.erase(found);
    return true;
}

bool ScreenSaverDisplayAwake::isActive(quint32 id)
{
    const auto found = holds_.constFind(id);
    if (found == holds_.constEnd())
        return false;
    if (found->cookie)
        return screenSaverOwner() == found->owner;
    return found->inhibitor.isValid();
}

} // namespace deze::native

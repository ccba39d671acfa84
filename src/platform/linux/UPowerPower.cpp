#include "platform/linux/UPowerPower.h"

#include "platform/linux/LinuxLog.h"

#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>

namespace deze::native {

namespace {
const QString upower = QString::fromLatin1(UPowerPower::service);
const QString upowerPath = QStringLiteral("/org/freedesktop/UPower");
const QString upowerInterface = QStringLiteral("org.freedesktop.UPower");
const QString deviceInterface = QStringLiteral("org.freedesktop.UPower.Device");
const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
// A reading that takes longer than this counts as none; the bar never waits for a stuck daemon.
constexpr int callTimeoutMs = 250;
constexpr uint batteryType = 2;
constexpr uint chargingState = 1;

QVariantMap allProperties(QDBusConnection& bus, const QString& path, const QString& interface)
{
    auto call = QDBusMessage::createMethodCall(upower, path, propertiesInterface, QStringLiteral("GetAll"));
    call << interface;
    const QDBusReply<QVariantMap> reply = bus.call(call, QDBus::Block, callTimeoutMs);
    return reply.isValid() ? reply.value() : QVariantMap();
}

std::optional<double> number(const QVariantMap& properties, const QString& name)
{
    const QVariant value = properties.value(name);
    bool ok = false;
    const double d = value.toDouble(&ok);
    return ok && value.isValid() ? std::optional<double>(d) : std::nullopt;
}
} // namespace

UPowerPower::UPowerPower(QDBusConnection bus) : bus_(std::move(bus))
{
    if (!bus_.isConnected()) {
        qCDebug(lcLinux) << "no system bus: no battery readings";
        return;
    }
    for (const auto* name : { "DeviceAdded", "DeviceRemoved" })
        bus_.connect(upower, upowerPath, upowerInterface, QString::fromLatin1(name), this,
            SLOT(changed(QDBusMessage)));
    bus_.connect(upower, upowerPath, propertiesInterface, QStringLiteral("PropertiesChanged"), this,
        SLOT(changed(QDBusMessage)));
    read();
}

void UPowerPower::watch(const QString& devicePath)
{
    if (watched_.contains(devicePath))
        return;
    watched_ << devicePath;
    bus_.connect(upower, devicePath, propertiesInterface, QStringLiteral("PropertiesChanged"), this,
        SLOT(changed(QDBusMessage)));
}

void UPowerPower::changed(const QDBusMessage&)
{
    read();
    emit powerSourcesChanged();
}

void UPowerPower::read()
{
    sources_.clear();
    const auto call = QDBusMessage::createMethodCall(
        upower, upowerPath, upowerInterface, QStringLiteral("EnumerateDevices"));
    const QDBusReply<QList<QDBusObjectPath>> devices = bus_.call(call, QDBus::Block, callTimeoutMs);
    if (!devices.isValid())
        return;
    const QVariantMap daemon = allProperties(bus_, upowerPath, upowerInterface);
    const bool onMains
        = daemon.contains(QStringLiteral("OnBattery")) && !daemon.value(QStringLiteral("OnBattery")).toBool();
    for (const auto& device : devices.value()) {
        const QString path = device.path();
        watch(path);
        const QVariantMap p = allProperties(bus_, path, deviceInterface);
        if (p.value(QStringLiteral("Type")).toUInt() != batteryType
            || !p.value(QStringLiteral("PowerSupply")).toBool())
            continue;
        platform::PowerSource source;
        source.currentCapacity = number(p, QStringLiteral("Energy"));
        source.maxCapacity = number(p, QStringLiteral("EnergyFull"));
        if (p.contains(QStringLiteral("State")))
            source.isCharging = p.value(QStringLiteral("State")).toUInt() == chargingState;
        if (daemon.contains(QStringLiteral("OnBattery")))
            source.powerSourceState = onMains ? platform::acPowerState : platform::batteryPowerState;
        sources_.append(source);
    }
}

} // namespace deze::native

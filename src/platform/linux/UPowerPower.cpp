/*
 * Keeps a list of batteries up to date from UPower's answers and signals on D-Bus. A signal or a
 * new service owner starts read(), which lists the devices, asks for the properties of the daemon
 * and each device in parallel, and builds the list in finish() when the last answer is in. The
 * callbacks share one Reading through a shared pointer, and its `cancelled` flag turns late
 * answers into no-ops. At most one reading is current, and `readAgain_` remembers that something
 * changed during it.
 */
#include "platform/linux/UPowerPower.h"

#include "platform/linux/LinuxLog.h"

#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

namespace deze::native {

namespace {
const QString upower = QString::fromLatin1(UPowerPower::service);
const QString upowerPath = QStringLiteral("/org/freedesktop/UPower");
const QString upowerInterface = QStringLiteral("org.freedesktop.UPower");
const QString deviceInterface = QStringLiteral("org.freedesktop.UPower.Device");
const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
constexpr uint batteryType = 2;
constexpr uint chargingState = 1;

// A missing key or a value that is no number gives nullopt, which keeps "unknown" apart from a
// real 0.
std::optional<double> number(const QVariantMap& properties, const QString& name)
{
    const QVariant value = properties.value(name);
    bool ok = false;
    const double d = value.toDouble(&ok);
    return ok && value.isValid() ? std::optional<double>(d) : std::nullopt;
}

QDBusMessage getAll(const QString& path, const QString& interface)
{
    auto call = QDBusMessage::createMethodCall(upower, path, propertiesInterface, QStringLiteral("GetAll"));
    call << interface;
    return call;
}
} // namespace

// One reading: the device list, then the daemon's and every device's properties, asked at once.
struct UPowerPower::Reading {
    QStringList devices;
    QVariantMap daemon;
    QList<QVariantMap> properties; // by device
    // Property calls still unanswered; finish() runs when it drops back to 0.
    int pending = 0;
    bool cancelled = false;
};

// `serviceWatcher_` is built from the member `bus_`, as the parameter has already been moved from.
// This relies on `bus_` being declared first.
UPowerPower::UPowerPower(QDBusConnection bus, std::chrono::milliseconds callTimeout)
    : bus_(std::move(bus)),
      callTimeoutMs_(int(callTimeout.count())),
      serviceWatcher_(upower, bus_, QDBusServiceWatcher::WatchForOwnerChange)
{
    if (!bus_.isConnected()) {
        qCDebug(lcLinux) << "no system bus: no battery readings";
        return;
    }
    connect(&serviceWatcher_, &QDBusServiceWatcher::serviceOwnerChanged, this,
        [this](const QString&, const QString&, const QString& newOwner) { ownerChanged(newOwner); });
    // The slot takes the raw message, so one slot serves signals with different arguments. The
    // string-based SLOT needs it to stay a declared slot with exactly this signature.
    for (const auto* name : { "DeviceAdded", "DeviceRemoved" })
        bus_.connect(upower, upowerPath, upowerInterface, QString::fromLatin1(name), this,
            SLOT(changed(QDBusMessage)));
    bus_.connect(upower, upowerPath, propertiesInterface, QStringLiteral("PropertiesChanged"), this,
        SLOT(changed(QDBusMessage)));
    // Comes after the subscriptions, so a change during the first reading is noticed and leads to
    // another.
    read();
}

UPowerPower::~UPowerPower()
{
    // Callbacks hold their own reference to the reading, so the flag outlives `reading_`.
    if (reading_)
        reading_->cancelled = true;
}

void UPowerPower::watch(const QString& devicePath)
{
    // Each reading calls this for every device it lists; without the check, the same signal would
    // be subscribed to again each time.
    if (watched_.contains(devicePath))
        return;
    watched_ << devicePath;
    bus_.connect(upower, devicePath, propertiesInterface, QStringLiteral("PropertiesChanged"), this,
        SLOT(changed(QDBusMessage)));
}

void UPowerPower::unwatchDevices()
{
    for (const QString& path : std::as_const(watched_))
        bus_.disconnect(upower, path, propertiesInterface, QStringLiteral("PropertiesChanged"), this,
            SLOT(changed(QDBusMessage)));
    // Emptied so that watch() subscribes afresh when the daemon returns and lists the same paths.
    watched_.clear();
}

void UPowerPower::changed(const QDBusMessage&)
{
    read();
}

void UPowerPower::ownerChanged(const QString& newOwner)
{
    if (!newOwner.isEmpty()) {
        read();
        return;
    }
    // The daemon left the bus: what it said no longer holds, and a reading under way is moot.
    if (reading_)
        reading_->cancelled = true;
    // Letting go of the cancelled reading allows a returning daemon to be read at once, without
    // waiting for the old calls to end.
    reading_.reset();
    readAgain_ = false;
    unwatchDevices();
    qCDebug(lcLinux) << "UPower left the bus: no battery readings";
    sources_.clear();
    emit powerSourcesChanged();
}

void UPowerPower::read()
{
    // Five changes during one reading set the same flag five times and cause a single further
    // reading.
    if (reading_) {
        readAgain_ = true;
        return;
    }
    auto reading = std::make_shared<Reading>();
    reading_ = reading;
    const auto call = QDBusMessage::createMethodCall(
        upower, upowerPath, upowerInterface, QStringLiteral("EnumerateDevices"));
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call, callTimeoutMs_), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, reading](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        if (!reading->cancelled)
            enumerated(reading, w->reply());
    });
}

void UPowerPower::enumerated(const std::shared_ptr<Reading>& reading, const QDBusMessage& reply)
{
    const QDBusPendingReply<QList<QDBusObjectPath>> devices = reply;
    if (devices.isError()) {
        const QDBusError error = devices.error();
        if (error.type() == QDBusError::ServiceUnknown) {
            // No daemon: no battery (it may come later, and the watcher reads it then).
            if (!sources_.isEmpty()) {
                sources_.clear();
                emit powerSourcesChanged();
            }
        } else {
            qCDebug(lcLinux) << "UPower did not list its devices:" << error.message();
        }
        // Passing false leaves `sources_` alone, so a failed listing keeps the previous batteries,
        // but still ends the reading and lets a remembered change start the next.
        return finish(reading, false);
    }
    for (const auto& device : devices.value())
        reading->devices << device.path();
    // Sized once, before any call is made: each callback writes through a pointer to its element,
    // so the list must not be resized or copied while calls are out.
    reading->properties.resize(reading->devices.size());
    const auto ask = [&](const QString& path, const QString& interface, QVariantMap* into) {
        ++reading->pending;
        auto* watcher
            = new QDBusPendingCallWatcher(bus_.asyncCall(getAll(path, interface), callTimeoutMs_), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, reading, into](QDBusPendingCallWatcher* w) {
                w->deleteLater();
                if (reading->cancelled)
                    return;
                const QDBusPendingReply<QVariantMap> answer = *w;
                if (answer.isValid())
                    *into = answer.value();
                partAnswered(reading);
            });
    };
    // The daemon is always asked, so even an empty device list ends in finish(). With two devices
    // `pending` rises to 3 before the event loop delivers the first answer, then falls 2, 1, 0.
    ask(upowerPath, upowerInterface, &reading->daemon);
    for (qsizetype i = 0; i < reading->devices.size(); ++i) {
        watch(reading->devices[i]);
        ask(reading->devices[i], deviceInterface, &reading->properties[i]);
    }
}

void UPowerPower::partAnswered(const std::shared_ptr<Reading>& reading)
{
    if (--reading->pending == 0)
        finish(reading, true);
}

void UPowerPower::finish(const std::shared_ptr<Reading>& reading, bool complete)
{
    if (complete) {
        const QVariantMap& daemon = reading->daemon;
        // Without "OnBattery" the power state of every source is left unset, so that no answer is
        // not taken for mains.
        const bool knowsMains = daemon.contains(QStringLiteral("OnBattery"));
        const bool onMains = knowsMains && !daemon.value(QStringLiteral("OnBattery")).toBool();
        QList<platform::PowerSource> sources;
        for (const QVariantMap& p : std::as_const(reading->properties)) {
            if (p.value(QStringLiteral("Type")).toUInt() != batteryType
                || !p.value(QStringLiteral("PowerSupply")).toBool())
                continue;
            platform::PowerSource source;
            // With Energy 30, EnergyFull 50, State 1 and OnBattery false, the source gets 30 of
            // 50, charging, on mains power.
            source.currentCapacity = number(p, QStringLiteral("Energy"));
            source.maxCapacity = number(p, QStringLiteral("EnergyFull"));
            if (p.contains(QStringLiteral("State")))
                source.isCharging = p.value(QStringLiteral("State")).toUInt() == chargingState;
            if (knowsMains)
                source.powerSourceState = onMains ? platform::acPowerState : platform::batteryPowerState;
            sources.append(source);
        }
        sources_ = std::move(sources);
        emit powerSourcesChanged();
    }
    // Cleared before the read() below, which would otherwise find a reading under way and only set
    // the flag again.
    if (reading_ == reading)
        reading_.reset();
    if (std::exchange(readAgain_, false))
        read();
}

} // namespace deze::native

#pragma once

#include "platform/Power.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusServiceWatcher>

#include <chrono>
#include <memory>

namespace deze::native {

// The batteries that UPower reports on the system bus: its power-supply batteries in its
// enumeration order, Energy over EnergyFull, charging in state 1, mains while the daemon is not on
// battery. Read again whenever the daemon or a device reports a change, and when the daemon comes
// onto the bus; without UPower there is no source, as on a machine without a battery, so a daemon
// that leaves takes its batteries with it. Every call is asynchronous: the main thread never
// waits for the daemon. One reading runs at a time; changes reported meanwhile make one more
// after it. A reading the daemon does not answer within the call time-out keeps the last one.
class UPowerPower final : public platform::Power {
    Q_OBJECT
public:
    static constexpr const char* service = "org.freedesktop.UPower";
    static constexpr std::chrono::milliseconds defaultCallTimeout { 10000 };

    explicit UPowerPower(QDBusConnection bus, std::chrono::milliseconds callTimeout = defaultCallTimeout);
    ~UPowerPower() override;

    QList<platform::PowerSource> powerSources() const override { return sources_; }

private Q_SLOTS:
    void changed(const QDBusMessage& message);

private:
    struct Reading;

    void read();
    void enumerated(const std::shared_ptr<Reading>& reading, const QDBusMessage& reply);
    void partAnswered(const std::shared_ptr<Reading>& reading);
    void finish(const std::shared_ptr<Reading>& reading, bool complete);
    void ownerChanged(const QString& newOwner);
    void watch(const QString& devicePath);
    void unwatchDevices();

    QDBusConnection bus_;
    int callTimeoutMs_;
    QDBusServiceWatcher serviceWatcher_;
    QList<platform::PowerSource> sources_;
    QStringList watched_;
    std::shared_ptr<Reading> reading_; // the one that runs
    bool readAgain_ = false;
};

} // namespace deze::native

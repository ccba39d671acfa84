#pragma once

#include "platform/Power.h"

#include <QDBusConnection>
#include <QDBusMessage>

namespace deze::native {

// The batteries that UPower reports on the system bus: its power-supply batteries in its
// enumeration order, Energy over EnergyFull, charging in state 1, mains while the daemon is not on
// battery. Read again whenever the daemon or a device reports a change; without UPower there is no
// source, as on a machine without a battery.
class UPowerPower final : public platform::Power {
    Q_OBJECT
public:
    static constexpr const char* service = "org.freedesktop.UPower";

    explicit UPowerPower(QDBusConnection bus);

    QList<platform::PowerSource> powerSources() const override { return sources_; }

private Q_SLOTS:
    void changed(const QDBusMessage& message);

private:
    void read();
    void watch(const QString& devicePath);

    QDBusConnection bus_;
    QList<platform::PowerSource> sources_;
    QStringList watched_;
};

} // namespace deze::native

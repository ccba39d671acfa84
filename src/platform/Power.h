#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <optional>

namespace deze::platform {

// One power source as the system describes it; a field the system leaves out is empty.
struct PowerSource {
    std::optional<double> currentCapacity;
    std::optional<double> maxCapacity;
    std::optional<bool> isCharging;
    // "AC Power" while the machine runs on mains, "Battery Power" otherwise.
    std::optional<QString> powerSourceState;

    friend bool operator==(const PowerSource&, const PowerSource&) = default;
};

inline const QString acPowerState = QStringLiteral("AC Power");
inline const QString batteryPowerState = QStringLiteral("Battery Power");

// The machine's power sources (batteries), in the system's order; none on a machine without a
// battery or without the service that reports them. Main thread.
class Power : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual QList<PowerSource> powerSources() const = 0;

Q_SIGNALS:
    // A source came, went or changed.
    void powerSourcesChanged();
};

} // namespace deze::platform

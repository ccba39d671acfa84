#pragma once

#include "platform/Power.h"

#include <QList>

#include <optional>

namespace deze::taskbar {

// One battery reading.
struct BatteryStatus {
    int percentage = 0; // 0 to 100
    // Charging, or on mains (a full battery on mains counts as charging).
    bool isCharging = false;
    bool isOnACPower = false;

    friend bool operator==(const BatteryStatus&, const BatteryStatus&) = default;
};

// The reading of the first source with a current and a positive maximum capacity; none without.
std::optional<BatteryStatus> readBatteryStatus(const QList<platform::PowerSource>& sources);

} // namespace deze::taskbar

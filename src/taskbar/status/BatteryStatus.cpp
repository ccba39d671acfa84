/*
 * Reduces the list of power sources to a single reading, taken from the first usable one.
 */
#include "taskbar/status/BatteryStatus.h"

#include <algorithm>
#include <cmath>

namespace deze::taskbar {

std::optional<BatteryStatus> readBatteryStatus(const QList<platform::PowerSource>& sources)
{
    for (const auto& source : sources) {
        // Checked before the division below, so a missing or zero maximum moves on to the next
        // source.
        if (!source.currentCapacity || !source.maxCapacity || !(*source.maxCapacity > 0))
            continue;
        const double percent = *source.currentCapacity / *source.maxCapacity * 100;
        // Rounded first, then clamped: 99.5 becomes 100, and a charge above the maximum also stays
        // at 100.
        const int percentage = std::clamp(static_cast<int>(std::round(percent)), 0, 100);
        const bool onMains = source.powerSourceState == platform::acPowerState;
        return BatteryStatus { percentage, source.isCharging.value_or(false) || onMains, onMains };
    }
    return std::nullopt;
}

} // namespace deze::taskbar

/*
 * Works out each battery stepper's range from the other threshold, then holds both ends within 0
 * to 100.
 */
#include "settings/BatteryThresholds.h"

#include <algorithm>

namespace deze::settings {

namespace {
ThresholdRange held(int lowest, int highest)
{
    lowest = std::clamp(lowest, 0, 100);
    highest = std::clamp(highest, 0, 100);
    return { std::min(lowest, highest), highest };
}
} // namespace

ThresholdRange BatteryThresholds::highRange(int midThreshold)
{
    // mid + 1 without overflow for any stored Int.
    return held(std::max(1, midThreshold >= 100 ? 101 : midThreshold + 1), 100);
}

ThresholdRange BatteryThresholds::midRange(int highThreshold)
{
    // A high of 20 gives 0 to 19; a high of 0 gives −1, which is held to 0 to 0.
    return held(0, std::min(99, highThreshold <= 0 ? -1 : highThreshold - 1));
}

} // namespace deze::settings

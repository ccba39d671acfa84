#pragma once

namespace deze::settings {

struct ThresholdRange {
    int lowest = 0;
    int highest = 100;
};

// What the battery steppers allow, from the stored thresholds: high from mid + 1 (at least 1) to
// 100, mid from 0 to high − 1 (at most 99), so mid never reaches high. Stored values written
// elsewhere can break that order; then both bounds are held in 0 to 100 and the range never runs
// backwards.
struct BatteryThresholds {
    static ThresholdRange highRange(int midThreshold);
    static ThresholdRange midRange(int highThreshold);
};

} // namespace deze::settings

#pragma once

#include "platform/Scheduler.h"
#include "taskbar/status/BatteryRules.h"

#include <QColor>
#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace deze {

// The CPU indicator's bar: 3 wide and 14 high.
inline constexpr double cpuIndicatorBarWidth = 3;
inline constexpr double cpuIndicatorBarHeight = 14;

// A figure space before one-digit readings, so 7 % and 42 % take the same width in monospaced
// digits; then the number and "%".
QString cpuIndicatorLabel(int percent);
// The level's height in the bar: its share of 14 points, never below 2.
double cpuIndicatorLevelHeight(int percent);
// Below the mid threshold the low-usage colour at full opacity; below the high threshold the
// mid colour, else the high-usage colour, both at 0.72. (The battery's colour settings, read the
// other way round: a busy processor is the "low" red.) A setting that names no colour gives the
// green (0.2, 1.0, 0.35), yellow or red of its band.
QColor cpuUsageColor(int percent, const taskbar::BatteryLevelColors& colors);
// The four values shown on the way from one reading to the next, truncated toward zero.
std::array<int, 4> cpuIndicatorSteps(int from, int to);

// The stepped change between readings: each new reading is reached in four steps 0.1 s apart,
// starting from what is shown; a newer reading drops the older one's steps. Without stepping the
// meter's reading shows as it is.
class CpuIndicatorSteps {
public:
    CpuIndicatorSteps(platform::Scheduler& scheduler, std::function<void()> changed);

    void reading(int percent, bool stepped);
    // What to show for the meter's current reading.
    int displayed(int meterPercent) const { return shown_.value_or(meterPercent); }
    std::optional<int> shown() const { return shown_; }

private:
    platform::Scheduler& scheduler_;
    std::function<void()> changed_;
    std::optional<int> shown_;
    int generation_ = 0;
    std::array<platform::ScopedTimer, 4> steps_;
};

} // namespace deze

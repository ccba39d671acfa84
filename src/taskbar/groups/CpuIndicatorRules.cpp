/*
 * Turns a processor percentage into the indicator's label, bar height and colour, and moves the
 * shown number between readings in timed steps. CpuIndicatorSteps calls changed_ after updating
 * shown_, so a listener that asks displayed() gets the new value.
 */
#include "taskbar/groups/CpuIndicatorRules.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace deze {

QString cpuIndicatorLabel(int percent)
{
    return (percent <= 9 ? u"\u2007"_s : QString()) + QString::number(percent) + u'%';
}

double cpuIndicatorLevelHeight(int percent)
{
    // 50 % gives 7 points; 10 % would give 1.4 and is raised to 2.
    return std::max(percent * cpuIndicatorBarHeight / 100.0, 2.0);
}

QColor cpuUsageColor(int percent, const taskbar::BatteryLevelColors& colors)
{
    if (percent < colors.midThreshold)
        return taskbar::statusColorFromSetting(colors.high).value_or(QColor::fromRgbF(0.2f, 1.0f, 0.35f));
    QColor c = percent < colors.highThreshold
        ? taskbar::statusColorFromSetting(colors.mid).value_or(QColor(Qt::yellow))
        : taskbar::statusColorFromSetting(colors.low).value_or(QColor(Qt::red));
    c.setAlphaF(0.72f);
    return c;
}

std::array<int, 4> cpuIndicatorSteps(int from, int to)
{
    std::array<int, 4> out {};
    // Multiplying before dividing makes the last step land exactly on the target: 10 to 25 gives
    // 13, 17, 21, 25.
    for (int k = 1; k <= 4; ++k)
        out[std::size_t(k - 1)] = from + (to - from) * k / 4; // C++ division truncates toward zero
    return out;
}

CpuIndicatorSteps::CpuIndicatorSteps(platform::Scheduler& scheduler, std::function<void()> changed)
    : scheduler_(scheduler), changed_(std::move(changed))
{ }

void CpuIndicatorSteps::reading(int percent, bool stepped)
{
    if (!stepped) {
        for (auto& step : steps_)
            step.cancel();
        const bool was = shown_.has_value();
        // From here displayed() falls back to the meter's reading; listeners are told only if a
        // stepped value was showing.
        shown_.reset();
        if (was && changed_)
            changed_();
        return;
    }
    // Each step remembers the generation it was made in, so one left from an older reading returns
    // without touching shown_.
    const int generation = ++generation_;
    // With nothing shown yet the start equals the target, so the first reading's four steps all
    // carry the same value.
    const auto values = cpuIndicatorSteps(shown_.value_or(percent), percent);
    for (std::size_t k = 0; k < values.size(); ++k)
        steps_[k] = scheduler_.singleShot(platform::seconds(0.1 * double(k + 1)),
            [this, generation, value = values[k]] {
                if (generation != generation_)
                    return;
                shown_ = value;
                if (changed_)
                    changed_();
            });
}

} // namespace deze

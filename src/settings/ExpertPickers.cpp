/*
 * Builds the number pickers of the Accessibility limits and turns the machine speed slider into a
 * stored level. changeMachineSpeedLevel rounds through machineSpeedLevelAt first, so small slider
 * movements within one level end before the model is written.
 */
#include "settings/ExpertPickers.h"

#include "model/AppModel.h"
#include "platform/Defaults.h"
#include "shell/Alerts.h"

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {

namespace {

QList<IntChoice> choices(std::initializer_list<int> values, int marked, const QString& unit)
{
    QList<IntChoice> list;
    // The mark goes by value, not position: 250 becomes "250 ms (Default)", and a marked number
    // missing from the list would mark nothing.
    for (int value : values)
        list.append({ value, QString::number(value) + unit + (value == marked ? u" (Default)"_s : QString()) });
    return list;
}

} // namespace

QList<IntChoice> axBusyLimitChoices()
{
    return choices({ 100, 150, 200, 250, 300, 400, 500, 750, 1000 }, 250, u" ms"_s);
}

QList<IntChoice> axHungMissesChoices()
{
    return choices({ 2, 3, 4, 5, 6, 7, 8, 9, 10 }, 5, u" misses"_s);
}

int machineSpeedLevelAt(double sliderValue)
{
    // Tested first because NaN passes through the clamp, and converting it to int is undefined;
    // infinities also give 2.
    if (!std::isfinite(sliderValue))
        return 2;
    return static_cast<int>(std::clamp(std::round(sliderValue), 0.0, 2.0));
}

void changeMachineSpeedLevel(AppModel& model, shell::Alerts& alerts, double sliderValue)
{
    const int level = machineSpeedLevelAt(sliderValue);
    // Read before the write, since the banner test needs the old level: 1 to 2 may show it, 2 to 1
    // does not.
    const int previous = model.machineSpeedLevel();
    if (level == previous)
        return;
    // The model stores the level and rebuilds what it overrides.
    model.set(setting::machineSpeedLevel, level);
    // Written by the speed override options, not a setting of the model's table.
    if (previous < level && model.defaultsDomain().boolValue(u"speedChangeBanner"_s).value_or(false))
        alerts.showBanner(u"Taskbar preset may need to be re-applied to correctly reactivate all the features."_s,
            u"info.circle.fill"_s, 6.0);
}

} // namespace deze::settings

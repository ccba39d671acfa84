// Machine speed, heavy-load switches, icon quality and work priority.

#include "model/AppModel.h"

#include "platform/Defaults.h"

#include <algorithm>

namespace deze {

using namespace Qt::Literals::StringLiterals;

bool AppModel::speedOverriddenBool(QStringView item, bool own) const
{
    // The overrides follow the machine speed; their readers listen to its revision.
    noteRead(StateId::machineSpeedRevision);
    return speedOverrides_.boolValue(item).value_or(own);
}

int AppModel::speedOverriddenInt(QStringView item, int own) const
{
    noteRead(StateId::machineSpeedRevision);
    if (auto v = speedOverrides_.intValue(item))
        return static_cast<int>(
            std::clamp<qint64>(*v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    return own;
}

double AppModel::speedOverriddenDouble(QStringView item, double own) const
{
    noteRead(StateId::machineSpeedRevision);
    return speedOverrides_.doubleValue(item).value_or(own);
}

QString AppModel::speedOverriddenString(QStringView item, const QString& own) const
{
    noteRead(StateId::machineSpeedRevision);
    return speedOverrides_.stringValue(item).value_or(own);
}

bool AppModel::isSpeedOverrideOn(QStringView item, int level) const
{
    return deze::isSpeedOverrideOn(domain_, item, level);
}

void AppModel::rebuildSpeedOverrides()
{
    speedOverrides_ = SpeedOverrideTable(domain_, machineSpeedLevel());
    modify(state::machineSpeedRevision, [](int& revision) { ++revision; });
}

void AppModel::applyMachineSpeedChange()
{
    // The slider writes the level straight into the user defaults.
    const auto stored = domain_.intValue(u"machineSpeedLevel"_s).value_or(2);
    if (!set(setting::machineSpeedLevel, static_cast<int>(std::clamp<qint64>(stored, 0, 2))))
        rebuildSpeedOverrides();
}

void AppModel::restoreSpeedOverrideDefaults()
{
    removeStoredSpeedOverrides(domain_);
    scheduleSync();
    applyMachineSpeedChange();
}

int AppModel::effectiveIconQuality() const
{
    return speedOverriddenInt(u"iconQuality", iconQuality());
}

bool AppModel::heavyLoadOptimizationEnabled() const
{
    return expertOptimizeHeavyLoads();
}

bool AppModel::heavyLoadMethodTwoEnabled() const
{
    if (heavyLoadOptimizationEnabled())
        return false;
    return expertHeavyLoadMethodTwo();
}

bool AppModel::heavyLoadRevealFreshEnabled() const
{
    if (!heavyLoadOptimizationEnabled())
        return false;
    return expertHeavyLoadRevealFresh();
}

bool AppModel::heavyLoadSkipAnimationsEnabled() const
{
    if (!heavyLoadMethodTwoEnabled())
        return false;
    return expertHeavyLoadSkipAnimations();
}

bool AppModel::rememberAppKindsEnabled() const
{
    if (!heavyLoadMethodTwoEnabled())
        return false;
    return expertHeavyLoadRememberAppKinds();
}

DezeWorkPriority AppModel::effectiveWorkPriority() const
{
    const DezeWorkPriority own
        = workPriorityFromStoredName(workSchedulingPriority()).value_or(DezeWorkPriority::ui);
    // A slower machine may only lower the priority, never raise it.
    const auto lowered = workPriorityFromStoredName(speedOverriddenString(u"priority", storedName(own)));
    return lowered ? std::min(own, *lowered) : own;
}

void AppModel::dispatchBackgroundWork(DezeWorkPriority priority, std::function<void()> work)
{
    backgroundWork_.dispatch(priority, std::move(work));
}

} // namespace deze

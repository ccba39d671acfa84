/*
 * Turns the two stored heavy-load switches into calls on the process scheduling. The static
 * readers settle which method counts, and the two-flag overload acts on the result, with
 * activityHeld_ remembering between calls whether an activity is open.
 */
#include "app/HeavyLoadProcess.h"

#include "model/AppModel.h"
#include "platform/Defaults.h"
#include "platform/ProcessScheduling.h"

namespace deze::app {

bool HeavyLoadProcess::methodOneEffective(const platform::DefaultsDomain& defaults)
{
    return AppModel::storedFormIn(defaults, SettingId::expertOptimizeHeavyLoads).toBool();
}

bool HeavyLoadProcess::methodTwoEffective(const platform::DefaultsDomain& defaults)
{
    // Method one wins: with both switches stored as on, this answers false and no foreground role
    // is requested.
    if (methodOneEffective(defaults))
        return false;
    return AppModel::storedFormIn(defaults, SettingId::expertHeavyLoadMethodTwo).toBool();
}

void HeavyLoadProcess::applyHeavyLoadProcessSettings(bool methodOneEffective, bool methodTwoEffective)
{
    if (methodTwoEffective)
        scheduling_.useForegroundRole();
    if (methodOneEffective || methodTwoEffective) {
        // Repeated calls never stack activities.
        if (!activityHeld_) {
            scheduling_.beginLatencyCriticalActivity(activityReason);
            activityHeld_ = true;
        }
    } else if (activityHeld_) {
        // Ending just what was begun here keeps the begin and end calls paired.
        scheduling_.endLatencyCriticalActivity();
        activityHeld_ = false;
    }
}

void HeavyLoadProcess::applyHeavyLoadProcessSettings(const platform::DefaultsDomain& defaults)
{
    applyHeavyLoadProcessSettings(methodOneEffective(defaults), methodTwoEffective(defaults));
}

} // namespace deze::app

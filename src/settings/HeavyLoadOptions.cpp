/*
 * Keeps the two heavy-load keys and the row states drawn from them in agreement. Both setters
 * finish through applyAfterWriting, so the process steps find the keys already written.
 */
#include "settings/HeavyLoadOptions.h"

#include "model/AppModel.h"

namespace deze::settings {

namespace {

void applyAfterWriting(const std::function<void()>& applyProcessSettings)
{
    // Calling an empty std::function throws, so a caller without process steps may pass none.
    if (applyProcessSettings)
        applyProcessSettings();
}

} // namespace

void setHeavyLoadOptimization(AppModel& model, bool on, const std::function<void()>& applyProcessSettings)
{
    model.set(setting::expertOptimizeHeavyLoads, on);
    if (on)
        model.set(setting::expertHeavyLoadMethodTwo, false);
    applyAfterWriting(applyProcessSettings);
}

void setHeavyLoadMethodTwo(AppModel& model, bool on, const std::function<void()>& applyProcessSettings)
{
    model.set(setting::expertHeavyLoadMethodTwo, on);
    if (on)
        model.set(setting::expertOptimizeHeavyLoads, false);
    applyAfterWriting(applyProcessSettings);
}

HeavyLoadRowStates heavyLoadRowStates(const AppModel& model)
{
    const bool one = model.expertOptimizeHeavyLoads();
    // Should both keys be stored on, method one wins and method two's rows show off and disabled.
    const bool twoInEffect = model.expertHeavyLoadMethodTwo() && !one;
    return { one, twoInEffect, one, twoInEffect };
}

} // namespace deze::settings

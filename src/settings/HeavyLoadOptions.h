#pragma once

#include <functional>

namespace deze {
class AppModel;
}

namespace deze::settings {

// The two heavy-load methods exclude each other: turning one on writes the other's key off,
// turning one off leaves the other's key alone. After the keys are written the process steps run
// (`applyProcessSettings`, the one activity slot's owner; none in a build without it).
void setHeavyLoadOptimization(AppModel& model, bool on, const std::function<void()>& applyProcessSettings);
void setHeavyLoadMethodTwo(AppModel& model, bool on, const std::function<void()>& applyProcessSettings);

// What the rows show and when they may be used, read from the stored keys.
struct HeavyLoadRowStates {
    bool methodOneChecked = false;
    // On while method two is in effect.
    bool methodTwoChecked = false;
    bool revealFreshEnabled = false;
    // "Remember each app's kind" and "Skip animations during heavy load".
    bool methodTwoOptionsEnabled = false;
};
HeavyLoadRowStates heavyLoadRowStates(const AppModel& model);

} // namespace deze::settings

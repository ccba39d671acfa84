#pragma once

#include "platform/Scheduler.h"

#include <QUuid>

#include <functional>
#include <vector>

namespace deze::settings {

struct SettingsTabState;

// The label mode row flashes to draw the eye: eight steps a quarter second apart, lit on the even
// ones. A newer flash takes the token, and the steps of the older one then do nothing.
class LabelModeFlash {
public:
    // `changed` runs after every step that changed the highlight (the row redraws).
    LabelModeFlash(SettingsTabState& state, platform::Scheduler& scheduler, std::function<void()> changed)
        : state_(state), scheduler_(scheduler), changed_(std::move(changed))
    { }

    void start();
    void labelModeHighlightStep(const QUuid& token, int index);

private:
    SettingsTabState& state_;
    platform::Scheduler& scheduler_;
    std::function<void()> changed_;
    // Gone with the flash's owner, so no step outlives it.
    std::vector<platform::ScopedTimer> steps_;
};

} // namespace deze::settings

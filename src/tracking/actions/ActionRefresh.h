#pragma once

#include "platform/Scheduler.h"

#include <vector>

namespace deze {
class AppModel;
}
namespace deze::platform {
class Clock;
}

namespace deze::tracking {

class Refreshing;

// One refresh shortly after the program acted on a window, with the window scans held back
// meanwhile for the modes that scan.
class ActionRefresh {
public:
    // `refreshes`: the central refresh, scanning every application, and its publishing pass.
    ActionRefresh(
        AppModel& model, platform::Clock& clock, platform::Scheduler& scheduler, Refreshing& refreshes)
        : model_(model), clock_(clock), scheduler_(scheduler), refreshes_(refreshes)
    { }

    void scheduleActionRefresh();
    // Cancels the refresh scheduled last (the teardown at quit).
    void cancelDelayedRefresh();
    bool hasPendingRefresh() const;

private:
    void run();

    AppModel& model_;
    platform::Clock& clock_;
    platform::Scheduler& scheduler_;
    Refreshing& refreshes_;
    // Every refresh still to come; only the last one counts as the delayed refresh that a new
    // action may cancel. All of them end with this object.
    std::vector<platform::ScopedTimer> pending_;
};

} // namespace deze::tracking

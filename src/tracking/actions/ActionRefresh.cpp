/*
 * Schedules a refresh after an action and, when its timer fires, runs the scan, the publishing
 * pass or both, as the mode asks. Scanning modes also store a time until which scans are blocked.
 */
#include "tracking/actions/ActionRefresh.h"

#include "tracking/Refreshing.h"

#include "model/AppModel.h"

#include <chrono>

namespace deze::tracking {

namespace {
const QString scanAndPublish = QStringLiteral("Scan & Publish");
const QString scanOnly = QStringLiteral("Scan Only");
const QString publishOnly = QStringLiteral("Publish Only");
const QString none = QStringLiteral("None");
} // namespace

bool ActionRefresh::hasPendingRefresh() const
{
    // New timers go to the back, so the last one alone decides.
    return !pending_.empty() && pending_.back().isActive();
}

void ActionRefresh::cancelDelayedRefresh()
{
    if (!pending_.empty())
        pending_.back().cancel();
}

void ActionRefresh::scheduleActionRefresh()
{
    const auto mode = model_.actionRefreshMode();
    if (mode == none) {
        cancelDelayedRefresh();
        return;
    }
    // Without coalescing, earlier refreshes stay pending and each still runs.
    if (model_.expertCoalesceActionRefreshes())
        cancelDelayedRefresh();
    const int delayMS = model_.actionRefreshDelayMS();
    if (mode == scanAndPublish || mode == scanOnly)
        model_.set(state::actionRefreshScanBlockedUntil,
            clock_.monotonicNow() + std::chrono::milliseconds(delayMS) + std::chrono::milliseconds(50));
    // Drops finished and cancelled timers, which would otherwise pile up.
    std::erase_if(pending_, [](const platform::ScopedTimer& t) { return !t.isActive(); });
    pending_.emplace_back(
        scheduler_.singleShot(std::chrono::milliseconds(std::max(delayMS, 0)), [this] { run(); }));
}

void ActionRefresh::run()
{
    // Read again, so a mode changed during the delay takes effect.
    const auto mode = model_.actionRefreshMode();
    if (mode == none)
        return;
    if (mode == scanOnly)
        refreshes_.refreshRunningApps({});
    else if (mode == publishOnly)
        refreshes_.desktopScanDidRefresh();
    else
        refreshes_.refreshRunningApps({ .publish = true });
}

} // namespace deze::tracking

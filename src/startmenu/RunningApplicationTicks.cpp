/*
 * Keeps the listed applications and the set of ticked process identifiers as separate collections.
 * Single ticks go into the set without a look at the list, while ticking everything rebuilds the
 * set from the list. That is why a refresh stores the new list before it ticks.
 */
#include "startmenu/RunningApplicationTicks.h"

#include <algorithm>

namespace deze::startmenu {

void RunningApplicationTicks::refresh(QList<Application> applications)
{
    applications_ = std::move(applications);
    setAllRunningApplicationsTicked(true);
}

bool RunningApplicationTicks::allRunningApplicationsTicked() const
{
    // The empty check is needed because all_of holds for an empty range. With 10 and 20 listed and
    // only 10 ticked, 20 fails the test.
    return !applications_.isEmpty() && std::ranges::all_of(applications_, [this](const Application& app) {
        return selected_.contains(app.processIdentifier);
    });
}

void RunningApplicationTicks::setAllRunningApplicationsTicked(bool ticked)
{
    // Clearing first, even when ticking, drops identifiers the list no longer holds.
    selected_.clear();
    if (ticked)
        for (const Application& app : applications_)
            selected_.insert(app.processIdentifier);
}

bool RunningApplicationTicks::runningApplicationTicked(qint32 processIdentifier) const
{
    return selected_.contains(processIdentifier);
}

void RunningApplicationTicks::setRunningApplicationTicked(qint32 processIdentifier, bool ticked)
{
    if (ticked)
        selected_.insert(processIdentifier);
    else
        selected_.remove(processIdentifier);
}

void RunningApplicationTicks::remove(const PidSet& processIdentifiers)
{
    applications_.removeIf(
        [&](const Application& app) { return processIdentifiers.contains(app.processIdentifier); });
    selected_.subtract(processIdentifiers);
}

} // namespace deze::startmenu

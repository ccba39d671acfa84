#include "workspaces/TrackingAdapter.h"

#include "tracking/Tracking.h"

namespace deze::workspaces {

void TrackingAdapter::refreshRunningApps(
    bool forceBadgeRescan, bool allowSkipUnchanged, bool returnEarlyWhenClean, bool publish)
{
    tracking_.refreshRunningApps(forceBadgeRescan, allowSkipUnchanged, returnEarlyWhenClean, publish);
}

void TrackingAdapter::refreshTabTimestamps()
{
    tracking_.refreshStages().refreshTabTimestamps();
}

void TrackingAdapter::setAXObserverDeliverySuspended(bool suspended)
{
    tracking_.setAXObserverDeliverySuspended(suspended);
}

PidSet TrackingAdapter::observedApplicationPIDs()
{
    return tracking_.observedPIDs();
}

} // namespace deze::workspaces

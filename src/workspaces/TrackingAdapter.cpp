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

// Permissions and the taskbar-show refresh.
void TrackingAdapter::checkAccessibilityTrust()
{
    tracking_.checkAccessibilityTrust();
}

void TrackingAdapter::showPermissionSetup(bool reset)
{
    tracking_.showPermissionSetup(reset);
}

void TrackingAdapter::runTaskbarShowScan()
{
    tracking_.runTaskbarShowScan();
}

void TrackingAdapter::revealFreshRefresh()
{
    tracking_.revealTaskbarFresh();
}

void TrackingAdapter::postHeavyLoadDotsDrawnIfNeeded(const PidSet& pids)
{
    tracking_.postHeavyLoadDotsDrawnIfNeeded(pids);
}

} // namespace deze::workspaces

#pragma once

#include "tracking/RefreshRequest.h"

namespace deze::tracking {

// The central refresh and its publishing pass, as tracking's helpers ask for them. Tracking
// implements it, so that what its tests record of the workspaces' asking holds for these too.
class Refreshing {
public:
    virtual void refreshRunningApps(RefreshRequest request) = 0;
    virtual void desktopScanDidRefresh() = 0;

protected:
    ~Refreshing() = default;
};

} // namespace deze::tracking

#include "launchers/Launchers.h"

#include "launchers/QuicklyLaunchItems.h"
#include "tracking/Tracking.h"

namespace deze::launchers {

Launchers::Launchers(AppModel& model, platform::Platform& platform, tracking::Tracking& tracking)
    : tracking_(tracking), items_(std::make_unique<QuicklyLaunchItems>(model, platform, tracking))
{
    tracking_.quicklyLaunchCachesClearHandler = [this] { items_->dropItemCaches(); };
}

Launchers::~Launchers()
{
    tracking_.quicklyLaunchCachesClearHandler = nullptr;
}

} // namespace deze::launchers

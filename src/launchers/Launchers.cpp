#include "launchers/Launchers.h"

#include "launchers/QuicklyLaunchFolders.h"
#include "launchers/QuicklyLaunchItems.h"
#include "tracking/Tracking.h"

namespace deze::launchers {

Launchers::Launchers(AppModel& model, platform::Platform& platform, tracking::Tracking& tracking)
    : tracking_(tracking),
      items_(std::make_unique<QuicklyLaunchItems>(model, platform, tracking)),
      folders_(std::make_unique<QuicklyLaunchFolders>(model, *items_))
{
    tracking_.quicklyLaunchCachesClearHandler = [this] { items_->dropItemCaches(); };
}

Launchers::~Launchers()
{
    tracking_.quicklyLaunchCachesClearHandler = nullptr;
}

} // namespace deze::launchers

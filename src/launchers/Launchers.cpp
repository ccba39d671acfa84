#include "launchers/Launchers.h"

#include "launchers/QuicklyLaunchFolders.h"
#include "launchers/QuicklyLaunchItems.h"
#include "launchers/QuicklyLaunchLocalIcons.h"
#include "launchers/QuicklyLaunchMaintenance.h"
#include "launchers/StartFavorites.h"
#include "tracking/Tracking.h"
#include "tracking/icons/AppIcons.h"

namespace deze::launchers {

Launchers::Launchers(AppModel& model, platform::Platform& platform, tracking::Tracking& tracking)
    : tracking_(tracking),
      items_(std::make_unique<QuicklyLaunchItems>(model, platform, tracking)),
      folders_(std::make_unique<QuicklyLaunchFolders>(model, *items_)),
      localIcons_(
          std::make_unique<QuicklyLaunchLocalIcons>(model, *items_, tracking.appIcons().customIcons())),
      maintenance_(std::make_unique<QuicklyLaunchMaintenance>(model, *items_, *folders_, *localIcons_)),
      favorites_(std::make_unique<StartFavorites>(model, platform, *items_, *localIcons_, *maintenance_))
{
    tracking_.quicklyLaunchCachesClearHandler = [this] {
        items_->dropItemCaches();
        items_->dropDrawnIcons();
    };
}

Launchers::~Launchers()
{
    tracking_.quicklyLaunchCachesClearHandler = nullptr;
}

} // namespace deze::launchers

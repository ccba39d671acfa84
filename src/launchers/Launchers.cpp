#include "launchers/Launchers.h"

#include "launchers/CustomLaunchers.h"
#include "launchers/NewWindowMechanics.h"
#include "launchers/NewWindowMethods.h"
#include "launchers/QuicklyLaunchFolders.h"
#include "launchers/QuicklyLaunchItems.h"
#include "launchers/QuicklyLaunchLocalIcons.h"
#include "launchers/QuicklyLaunchMaintenance.h"
#include "launchers/QuicklyLaunchPaths.h"
#include "launchers/QuicklyLaunchRunner.h"
#include "launchers/RecentsList.h"
#include "launchers/StartFavorites.h"
#include "tracking/Tracking.h"
#include "tracking/actions/ApplicationOpening.h"
#include "tracking/icons/AppIcons.h"
#include "tracking/utilities/Periphery.h"

namespace deze::launchers {

Launchers::Launchers(AppModel& model, platform::Platform& platform, tracking::Tracking& tracking,
    workspaces::WindowOperations& windows, shell::Alerts& alerts, shell::Requests& requests)
    : tracking_(tracking),
      windows_(windows),
      items_(std::make_unique<QuicklyLaunchItems>(model, platform, tracking)),
      folders_(std::make_unique<QuicklyLaunchFolders>(model, *items_)),
      localIcons_(
          std::make_unique<QuicklyLaunchLocalIcons>(model, *items_, tracking.appIcons().customIcons())),
      maintenance_(std::make_unique<QuicklyLaunchMaintenance>(
          model, *items_, *folders_, *localIcons_, tracking.periphery().opening)),
      favorites_(std::make_unique<StartFavorites>(model, platform, *items_, *localIcons_, *maintenance_)),
      recents_(std::make_unique<RecentsList>(model, alerts)),
      mechanics_(std::make_unique<NewWindowMechanics>(model, platform, tracking)),
      methods_(std::make_unique<NewWindowMethods>(model, platform, tracking, windows, *mechanics_)),
      custom_(std::make_unique<CustomLaunchers>(
          model, platform, tracking, *items_, *methods_, *mechanics_, alerts)),
      runner_(std::make_unique<QuicklyLaunchRunner>(
          model, platform, tracking, windows, *items_, *methods_, *custom_, requests)),
      paths_(std::make_unique<QuicklyLaunchPaths>(model, platform, tracking, *items_, *custom_))
{
    tracking_.quicklyLaunchCachesClearHandler = [this] {
        items_->dropItemCaches();
        items_->dropDrawnIcons();
        paths_->dropBuiltInApps();
    };
    // Tracking's "new window of this application" runs the application's launcher item.
    tracking_.periphery().newWindows.services.launchers = runner_.get();
}

Launchers::~Launchers()
{
    tracking_.quicklyLaunchCachesClearHandler = nullptr;
    tracking_.periphery().newWindows.services.launchers = nullptr;
}

} // namespace deze::launchers

#pragma once

#include <memory>

namespace deze {
class AppModel;
}
namespace deze::platform {
struct Platform;
}
namespace deze::tracking {
class Tracking;
}

namespace deze::launchers {

class QuicklyLaunchItems;
class QuicklyLaunchFolders;
class QuicklyLaunchLocalIcons;
class QuicklyLaunchMaintenance;
class StartFavorites;

// The launchers: the Quickly Launch row, its folders and order, the local icons, and the Start
// Menu favorites. Owns one object per area; callers use their operations directly. While it
// exists, emptying tracking's icon caches drops the built Quickly Launch lists too.
class Launchers {
public:
    Launchers(AppModel& model, platform::Platform& platform, tracking::Tracking& tracking);
    ~Launchers();
    Launchers(const Launchers&) = delete;
    Launchers& operator=(const Launchers&) = delete;

    QuicklyLaunchItems& items() { return *items_; }
    QuicklyLaunchFolders& folders() { return *folders_; }
    QuicklyLaunchLocalIcons& localIcons() { return *localIcons_; }
    QuicklyLaunchMaintenance& maintenance() { return *maintenance_; }
    StartFavorites& favorites() { return *favorites_; }

private:
    tracking::Tracking& tracking_;
    std::unique_ptr<QuicklyLaunchItems> items_;
    std::unique_ptr<QuicklyLaunchFolders> folders_;
    std::unique_ptr<QuicklyLaunchLocalIcons> localIcons_;
    std::unique_ptr<QuicklyLaunchMaintenance> maintenance_;
    std::unique_ptr<StartFavorites> favorites_;
};

} // namespace deze::launchers

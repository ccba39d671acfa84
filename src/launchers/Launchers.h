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

// The launchers: the Quickly Launch row, its folders and order. Owns one object per area; callers
// use their operations directly. While it exists, emptying tracking's icon caches drops the built
// Quickly Launch lists too.
class Launchers {
public:
    Launchers(AppModel& model, platform::Platform& platform, tracking::Tracking& tracking);
    ~Launchers();
    Launchers(const Launchers&) = delete;
    Launchers& operator=(const Launchers&) = delete;

    QuicklyLaunchItems& items() { return *items_; }
    QuicklyLaunchFolders& folders() { return *folders_; }

private:
    tracking::Tracking& tracking_;
    std::unique_ptr<QuicklyLaunchItems> items_;
    std::unique_ptr<QuicklyLaunchFolders> folders_;
};

} // namespace deze::launchers

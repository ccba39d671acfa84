#pragma once

#include "model/LauncherRecords.h"

namespace deze {
class AppModel;
}

namespace deze::launchers {

class QuicklyLaunchFolders;
class QuicklyLaunchItems;
class QuicklyLaunchLocalIcons;

// Changes to one Quickly Launch entry as a whole: taking it out of the row for good.
class QuicklyLaunchMaintenance {
public:
    QuicklyLaunchMaintenance(AppModel& model, QuicklyLaunchItems& items, QuicklyLaunchFolders& folders,
        QuicklyLaunchLocalIcons& localIcons)
        : model_(model), items_(items), folders_(folders), localIcons_(localIcons)
    { }

    // A built-in entry is switched off, never deleted; a user's entry that a favorite still
    // points at is only hidden.
    void removeQuicklyLaunchItem(const QuicklyLaunchItem& item);

private:
    AppModel& model_;
    QuicklyLaunchItems& items_;
    QuicklyLaunchFolders& folders_;
    QuicklyLaunchLocalIcons& localIcons_;
};

} // namespace deze::launchers

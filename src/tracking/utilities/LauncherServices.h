#pragma once

#include "model/LauncherRecords.h"

namespace deze::tracking {

// What window tracking uses of the Quickly Launch launchers: carrying out one launcher item by
// its kind (the new-window method the user chose for a built-in application, or a custom
// new-window launcher). The launchers component implements it.
class LauncherServices {
public:
    virtual ~LauncherServices() = default;
    virtual void runQuicklyLaunchItem(const QuicklyLaunchItem& item) = 0;
};

} // namespace deze::tracking

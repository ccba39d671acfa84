#pragma once

namespace deze {
struct QuicklyLaunchItem;
}

namespace deze::launchers {

// Opens the icon settings at a Quickly Launch item's row, as the bar's "Change Icon…" asks; the
// Settings window's list controller implements it.
class QuicklyLaunchIconEditor {
public:
    virtual ~QuicklyLaunchIconEditor() = default;
    virtual void editQuicklyLaunchItemIcon(const QuicklyLaunchItem& item) = 0;
};

} // namespace deze::launchers

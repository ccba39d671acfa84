#pragma once

#include "launchers/QuicklyLaunchIconEditor.h"
#include "settings/LaunchListState.h"

namespace deze {
struct QuicklyLaunchItem;
}
namespace deze::shell {
class Requests;
}

namespace deze::settings {

// The one door through which the program opens the Settings window at a tab: the shared tab state
// and the requests that show the window. Main thread.
class LaunchListWindowController final : public launchers::QuicklyLaunchIconEditor {
public:
    LaunchListWindowController(AppModel& model, shell::Requests& requests);
    LaunchListWindowController(const LaunchListWindowController&) = delete;
    LaunchListWindowController& operator=(const LaunchListWindowController&) = delete;

    LaunchListState& state() { return state_; }
    const LaunchListState& state() const { return state_; }

    // The Icons & Colors tab at a row (say "ql-local:" and an item's key), in a shown window.
    void requestAppIconsFocus(const QString& focus);
    // The Icons & Colors tab at one Quickly Launch item's row.
    void editQuicklyLaunchItemIcon(const QuicklyLaunchItem& item) override;
    // The key the Icons & Colors page knows a Quickly Launch item by.
    static QString quicklyLaunchItemKey(const QuicklyLaunchItem& item);

private:
    LaunchListState state_;
    shell::Requests& requests_;
    // Only grows, so a repeated focus request always arrives as a change.
    int focusCounter_ = 0;
};

} // namespace deze::settings

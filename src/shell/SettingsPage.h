#pragma once

// How to add a page behind a tab of the Settings window (the pattern of the bar's items,
// `taskbar/BarItem.h`: one file each, one registry, one line to add):
//  1. Write one class deriving from `SettingsPage` in its own file pair, in the views folder of the
//     subsystem the page shows (`tools/homebrew/views/DezeHomebrewPage.h` is a small one). `build`
//     makes the page anew each time the window asks for it (the first time its tab shows, and
//     again when the tab's state makes the page stale); its header is a `shell::TabHeader`.
//  2. Add one line to `settingsPages()` (app/views/SettingsWindowParts.cpp), naming its tab. A tab
//     without a page shows disabled.
//  3. Take what it uses by reference in its constructor, never the whole platform; `build` is
//     handed the window's model and what the window does for its pages.

#include <functional>

class QWidget;

namespace deze {
class AppModel;
}

namespace deze::shell {

// What the Settings window does for its content.
struct SettingsContentActions {
    // Closes the settings window.
    std::function<void()> done;
    // The page's developer options were expanded (true) or collapsed.
    std::function<void(bool expanded)> resizeForDeveloperOptions;
};

// What the window hands a page it builds.
struct SettingsPageContext {
    // The model of the window.
    AppModel& model;
    const SettingsContentActions& window;
};

// The page behind one tab of the Settings window.
class SettingsPage {
public:
    virtual ~SettingsPage() = default;

    // A fresh page, a child of `parent`.
    virtual QWidget* build(const SettingsPageContext& window, QWidget* parent) = 0;
};

} // namespace deze::shell

#pragma once

#include <functional>

class QWidget;

namespace deze {
class AppModel;
}

namespace deze::panels {

// What the settings window's content hands back to its window.
struct SettingsContentActions {
    // Closes the settings window.
    std::function<void()> done;
    // The page's developer options were expanded (true) or collapsed.
    std::function<void(bool expanded)> resizeForDeveloperOptions;
};

// The one door to the settings window's content: the tab frame with its Settings page, and the
// package editor. Until they exist the window hosts an empty content area.
class SettingsContent {
public:
    virtual ~SettingsContent() = default;

    // A fresh content tree for a new window; the window owns it.
    virtual QWidget* build(AppModel& model, const SettingsContentActions& actions, QWidget* parent) = 0;
    virtual void selectSettingsTab() = 0;
    // The Icons & Colors tab, with its highlight and focus requests cleared.
    virtual void selectApplicationColorsTab() = 0;
    // Ends the package editor's editing; nothing when no document is open.
    virtual void closePackageEditor() = 0;
};

} // namespace deze::panels

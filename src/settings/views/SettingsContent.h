#pragma once

#include "shell/SettingsPage.h"

class QWidget;

namespace deze {
class AppModel;
}

namespace deze::settings {

// The one door to the settings window's content: the tab frame with its pages, and the package
// editor. Until it exists the window hosts an empty content area.
class SettingsContent {
public:
    virtual ~SettingsContent() = default;

    // A fresh content tree for a new window; the window owns it.
    virtual QWidget* build(AppModel& model, const shell::SettingsContentActions& actions, QWidget* parent)
        = 0;
    virtual void selectSettingsTab() = 0;
    // The Icons & Colors tab, with its highlight and focus requests cleared.
    virtual void selectApplicationColorsTab() = 0;
    // Ends the package editor's editing; nothing when no document is open.
    virtual void closePackageEditor() = 0;
};

} // namespace deze::settings

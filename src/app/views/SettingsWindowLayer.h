#pragma once

#include "app/views/SettingsCards.h"
#include "app/views/SettingsWindowContent.h"
#include "packages/editor/EditorViewRules.h"
#include "packages/editor/views/DezePackageEditorController.h"
#include "panels/views/SettingsPanelController.h"

namespace deze::panels {
class TaskbarPanelController;
}

namespace deze::app {

struct CompositionInputs;
struct CoreLayer;
struct DesktopLayer;
struct InstallLayer;
struct PackagesLayer;
struct ViewsLayer;

// The Settings window: the Settings tab's option cards and their sheets, the package editor of
// the ".QPAK Packager" tab, the tab frame over the pages, and the panel that shows it. Members
// are built in their order and go in reverse.
struct SettingsWindowLayer {
    SettingsWindowLayer(const CompositionInputs& in, CoreLayer& core, DesktopLayer& desktop,
        PackagesLayer& packageParts, InstallLayer& install, ViewsLayer& views);
    SettingsWindowLayer(const SettingsWindowLayer&) = delete;
    SettingsWindowLayer& operator=(const SettingsWindowLayer&) = delete;

private:
    // The layers below, which the Application card's services and the sheets are made from each
    // time the window opens.
    struct Below {
        const CompositionInputs& in;
        CoreLayer& core;
        DesktopLayer& desktop;
        PackagesLayer& packageParts;
        ViewsLayer& views;
    };
    Below below_;

public:
    SettingsCards settingsCards;
    // What the program shows now for the editor's theme slots, and the one owner of the editor's
    // document.
    packages::ProgramThemeImages editorThemeImages;
    packages::DezePackageEditorController packageEditor;
    SettingsWindowContent settingsContent;
    // The taskbar, which the window keeps clear of; it stands in the layer above, which sets it
    // once the bar is made.
    const panels::TaskbarPanelController* taskbar = nullptr;
    panels::SettingsPanelController settingsPanel;

private:
    // What the Settings tab works through.
    settings::ApplicationCardServices applicationCardServices(AppModel& model);
    settings::SettingsTabSheets settingsTabSheets(AppModel& model, settings::SettingsTabState& state);
};

} // namespace deze::app

#pragma once

#include "settings/SettingsTabState.h"

#include <optional>

namespace deze::appearance {
class AppColorsHost;
class StartButtonFaces;
class TabSystemColorPicker;
} // namespace deze::appearance
namespace deze::platform {
class Scheduler;
class Scripting;
class SystemInfo;
} // namespace deze::platform
namespace deze::shell {
class Alerts;
class Requests;
} // namespace deze::shell
namespace deze::tracking {
class DockSettings;
class Tracking;
} // namespace deze::tracking
namespace deze::workspaces {
class TaskbarBlacklist;
}

namespace deze::settings {

class LaunchListWindowController;
class MagnificationPreview;
class SettingRowActions;
class TaskbarLocationPresets;
class TopMenuBarSettings;

// What the Settings tab's own cards act through, every one outliving them: a card takes what it
// uses of it.
struct SettingsCardServices {
    // The tab's view state (the cards' flags, the sheets' and the editors' scratch values), made
    // with the window's first content, before any card is built.
    std::optional<SettingsTabState>& state;
    shell::Requests& requests;
    shell::Alerts& alerts;
    platform::Scheduler& scheduler;
    // Whether the desktop has a Dock to restart.
    const platform::SystemInfo& systemInfo;
    // The Alternate AX identifier proposals.
    platform::Scripting& scripting;
    tracking::Tracking& tracking;
    tracking::DockSettings& dock;
    workspaces::TaskbarBlacklist& blacklist;
    appearance::TabSystemColorPicker& colorPicker;
    // "Refresh / Redraw", the taskbar re-applied after a change of the icons.
    appearance::AppColorsHost& colors;
    appearance::StartButtonFaces& startButtonFaces;
    // The Icons & Colors tab, where a row leads.
    LaunchListWindowController& launchList;
    // What the cards share across the window's openings: the colour and switch actions, the
    // location presets and the top menu bar's settings they ask through, and the magnification
    // preview.
    SettingRowActions& rowActions;
    TaskbarLocationPresets& presets;
    TopMenuBarSettings& topMenuBar;
    MagnificationPreview& magnificationPreview;

    SettingsTabState& tabState() const { return *state; }
};

} // namespace deze::settings

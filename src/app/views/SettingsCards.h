#pragma once

#include "settings/MagnificationPreview.h"
#include "settings/SettingRowActions.h"
#include "settings/SettingsTabState.h"
#include "settings/TaskbarLocationPresets.h"
#include "settings/TopMenuBarSettings.h"
#include "settings/views/SettingsTabView.h"
#include "settings/views/cards/MaintenanceCard.h"
#include "settings/views/cards/SettingsCardServices.h"
#include "shell/SettingsCard.h"

#include "install/presets/PresetPreviewPicture.h"

#include <QObject>

#include <functional>
#include <optional>

namespace deze {
class AppModel;
}
namespace deze::appearance {
class AppColorsHost;
class OwnApplicationIcon;
class StartButtonFaces;
class TabSystemColorPicker;
} // namespace deze::appearance
namespace deze::install {
class InstalledCopies;
class UninstallChecklist;
} // namespace deze::install
namespace deze::launchers {
class Launchers;
}
namespace deze::platform {
struct Platform;
}
namespace deze::settings {
class LaunchListWindowController;
class PresetCatalogue;
} // namespace deze::settings
namespace deze::shell {
class Alerts;
class ContentModals;
class Requests;
} // namespace deze::shell
namespace deze::taskbar {
class TaskCommands;
}
namespace deze::tracking {
class DockSettings;
class Tracking;
} // namespace deze::tracking
namespace deze::workspaces {
class Workspaces;
}

namespace deze::app {

class HeavyLoadProcess;
class RuntimeIssues;

// The Settings tab's cards, one line each, and the sheets they open, made from the components
// they act through. Holds what the cards share across the window's openings: the tab's state, the
// colour and switch actions, the top menu bar's settings, the location presets and the
// magnification preview. Main thread.
class SettingsCards {
public:
    struct Services {
        AppModel& model;
        platform::Platform& platform;
        shell::Alerts& alerts;
        shell::ContentModals& modals;
        shell::Requests& requests;
        tracking::Tracking& tracking;
        workspaces::Workspaces& workspaces;
        launchers::Launchers& launchers;
        settings::LaunchListWindowController& launchList;
        const settings::PresetCatalogue& presetCatalogue;
        tracking::DockSettings& dock;
        appearance::TabSystemColorPicker& colorPicker;
        appearance::AppColorsHost& colorsHost;
        appearance::StartButtonFaces& startButtonFaces;
        appearance::OwnApplicationIcon& ownIcon;
        HeavyLoadProcess& heavyLoad;
        RuntimeIssues& runtimeIssues;
        install::InstalledCopies& installedCopies;
        install::UninstallChecklist& uninstallChecklist;
        taskbar::TaskCommands& taskCommands;
        // The preset images of the confirmations' previews.
        install::presets::PresetTaskbarImages presetImages;
    };
    explicit SettingsCards(Services services);
    SettingsCards(const SettingsCards&) = delete;
    SettingsCards& operator=(const SettingsCards&) = delete;

    const shell::SettingsCardList& cards() const { return cards_; }
    // The tab's view state: made with the window's first content.
    std::optional<settings::SettingsTabState>& tabState() { return tabState_; }
    // "Uninstall Application": the uninstaller in the applications folder, else the checklist.
    std::function<void()> uninstall();
    // The sheets of the cards above; `base` carries the others.
    settings::SettingsTabSheets sheets(
        AppModel& model, settings::SettingsTabState& state, settings::SettingsTabSheets base);

private:
    // The cards top to bottom (shell/SettingsCard.h says how to add one).
    shell::SettingsCardList settingsCards();
    settings::MaintenanceInputs maintenance();

    Services s_;
    std::optional<settings::SettingsTabState> tabState_;
    settings::SettingRowActions rowActions_;
    settings::TopMenuBarSettings topMenuBar_;
    settings::TaskbarLocationPresets locationPresets_;
    settings::MagnificationPreview magnificationPreview_;
    // What a started clean-up reports through: it outlives the Settings window.
    QObject cleanups_;
    settings::SettingsCardServices cardServices_;
    shell::SettingsCardList cards_;
};

} // namespace deze::app

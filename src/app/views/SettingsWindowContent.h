#pragma once

#include "appearance/page/ApplicationWindowColorsPage.h"
#include "launchers/views/LaunchEditorHost.h"
#include "panels/views/SettingsContent.h"
#include "settings/views/LaunchListPages.h"
#include "settings/views/SettingsTabView.h"
#include "shell/SettingsCard.h"

#include <memory>
#include <optional>

#include <QString>

namespace deze::appearance {
class ColorsPageRows;
class DezeNotificationBadgeIconPicker;
class StartButtonFaces;
class TabSystemColorPicker;
class TaskbarBackgroundImageManager;
} // namespace deze::appearance
namespace deze::install {
class ContactLinks;
}
namespace deze::packages {
class DezePackageEditorController;
}
namespace deze::platform {
struct Platform;
}
namespace deze::tracking {
class Permissions;
}
namespace deze::tools {
class DezeBrewCommandStore;
class DezeHomebrew;
} // namespace deze::tools
namespace deze::shell {
class Alerts;
class Requests;
} // namespace deze::shell
namespace deze::launchers {
class Launchers;
}
namespace deze::startmenu {
class CustomCommands;
}
namespace deze::settings {
class LaunchEntries;
class LaunchListActions;
class LaunchListTransfer;
class LaunchListWindowController;
class LaunchPrompts;
struct SettingsTabState;
} // namespace deze::settings

namespace deze::app {

// What the Settings window holds: the tab frame over the pages of the subsystems that are in this
// build. Main thread.
class SettingsWindowContent final : public panels::SettingsContent,
                                    public settings::LaunchListPages,
                                    public launchers::LaunchEditorHost {
public:
    struct Services {
        platform::Platform& platform;
        shell::Requests& requests;
        settings::LaunchListWindowController& launchList;
        settings::LaunchEntries& entries;
        settings::LaunchListActions& actions;
        settings::LaunchListTransfer& transfer;
        settings::LaunchPrompts& prompts;
        launchers::Launchers& launchers;
        shell::Alerts& alerts;
        appearance::StartButtonFaces& startButtonFaces;
        install::ContactLinks& contactLinks;
        tracking::Permissions& permissions;
        // The custom commands the Commands tab manages.
        startmenu::CustomCommands& commands;
        tools::DezeHomebrew& homebrew;
        tools::DezeBrewCommandStore& brewCommands;
        // The package editor of the ".QPAK Packager" tab.
        packages::DezePackageEditorController& packageEditor;
        // The Icons & Colors page: what each page made works through, and its lists.
        appearance::ApplicationWindowColorsPage::Services colorsPage;
        const appearance::ColorsPageRows& colorsPageRows;
        appearance::TabSystemColorPicker& colorPicker;
        appearance::DezeNotificationBadgeIconPicker& iconPicker;
        appearance::TaskbarBackgroundImageManager& backgroundImages;
        // The program's version as its windows show it.
        QString versionText;
        // The Settings tab: what its Application card works through, the cards under it and
        // the tab's state they share, the sheets' contents, and the Application Presets window
        // with its list flashing.
        std::function<settings::ApplicationCardServices(AppModel& model)> applicationCard;
        const shell::SettingsCardList& cards;
        std::optional<settings::SettingsTabState>& tabState;
        std::function<settings::SettingsTabSheets(AppModel& model, settings::SettingsTabState& state)> sheets;
        std::function<void()> showPresetsChooser;
    };
    explicit SettingsWindowContent(Services services);
    ~SettingsWindowContent() override;

    QWidget* build(AppModel& model, const panels::SettingsContentActions& actions, QWidget* parent) override;
    void selectSettingsTab() override;
    void selectApplicationColorsTab() override;
    void closePackageEditor() override;

    bool hasPage(settings::LaunchListTab tab) const override;
    QWidget* makePage(settings::LaunchListTab tab, QWidget* parent) override;

    // What the Quickly Launch and Favorites tabs use of the window.
    QWidget* makeAddMenu(QWidget* parent) override;
    QWidget* makeSaveLoadMenu(QWidget* parent) override;
    std::optional<Entry> launchEntry(const QuicklyLaunchItem& item) override;
    std::optional<Entry> launchEntry(const StartFavorite& favorite) override;
    void setLaunchEntryFavorite(const QuicklyLaunchItem& item, bool on) override;
    QImage launchIconForFavorite(const StartFavorite& favorite) override;
    void editQuicklyLaunchItemIcon(const QuicklyLaunchItem& item) override;
    void editIconKey(const QString& key) override;
    std::optional<launchers::LaunchAddTargets> askLaunchAddTargets() override;
    void addShortcutFromApplications(const std::optional<QString>& favoritesParent) override;
    void revealInFileManager(const QString& path) override;

private:
    Services services_;
    // Of the window being built or shown.
    AppModel* model_ = nullptr;
    panels::SettingsContentActions actions_;
};

} // namespace deze::app

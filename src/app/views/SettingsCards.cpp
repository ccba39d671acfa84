#include "app/views/SettingsCards.h"

#include "BuildConfig.h"
#include "app/HeavyLoadProcess.h"
#include "app/RuntimeIssues.h"
#include "appearance/AppColorsHost.h"
#include "appearance/AppearanceDefaults.h"
#include "appearance/NotificationBadgeIcon.h"
#include "appearance/StartButtonFaces.h"
#include "install/InstallRecord.h"
#include "install/InstalledCopies.h"
#include "install/UninstallChecklist.h"
#include "launchers/Launchers.h"
#include "launchers/QuicklyLaunchItems.h"
#include "model/AppModel.h"
#include "panels/views/TaskbarCPUConservationSetting.h"
#include "platform/Defaults.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "platform/Processes.h"
#include "platform/SystemInfo.h"
#include "settings/LaunchListWindowController.h"
#include "settings/MaintenanceActions.h"
#include "settings/SettingsTabActions.h"
#include "settings/SettingsTabState.h"
#include "settings/UninstallAndShowData.h"
#include "settings/WriteGlobalDefaultsBool.h"
#include "settings/presets/views/PresetPreviews.h"
#include "settings/views/ApplicationListSheet.h"
#include "settings/views/ListRows.h"
#include "settings/views/MediaAreaSettingsSheet.h"
#include "settings/views/cards/BehaviorAnimationCard.h"
#include "settings/views/cards/DeveloperExpertCard.h"
#include "settings/views/cards/MaintenanceCard.h"
#include "settings/views/cards/NotificationsBadgesCard.h"
#include "settings/views/cards/TaskbarOptionsCard.h"
#include "settings/views/cards/TransparencyIconsColorsCard.h"
#include "shell/PanelNotifications.h"
#include "shell/Requests.h"
#include "switcher/views/PivoSwitcherOptionsCard.h"
#include "taskbar/TaskCommands.h"
#include "taskbar/groups/views/AllWindowsGlyphViews.h"
#include "taskbar/groups/views/TiltIconsControl.h"
#include "taskbar/view/CenterArrowGlyphs.h"
#include "taskbar/view/views/CenterArrowGlyphMenu.h"
#include "tracking/Tracking.h"
#include "tracking/actions/Permissions.h"
#include "tracking/icons/AppIcons.h"
#include "tracking/icons/IconReloads.h"
#include "workspaces/WindowOperations.h"
#include "workspaces/Workspaces.h"
#include "workspaces/blacklist/TaskbarBlacklist.h"

#include <QVBoxLayout>

namespace deze::app {

SettingsCards::SettingsCards(Services services)
    : s_(std::move(services)),
      rowActions_(
          s_.model, s_.workspaces.windowOperations().taskbarBlacklist(), s_.tracking.arrangementReset()),
      topMenuBar_({ .model = s_.model,
          .defaults = s_.platform.defaults,
          .system = s_.platform.systemInfo,
          .scheduler = s_.platform.scheduler,
          .alerts = s_.alerts }),
      locationPresets_({ .model = s_.model,
          .alerts = s_.alerts,
          .scheduler = s_.platform.scheduler,
          .catalogue = s_.presetCatalogue,
          .topMenuBar = topMenuBar_,
          .installedTaskbarProfile =
              [&paths = s_.platform.paths] {
                  return install::InstallRecord::installedTaskbarProfile(
                      { paths, QString::fromLatin1(build::bundleIdentifier), std::nullopt, {} });
              },
          .seedAppearanceDefaults = [&model = s_.model] { appearance::seedAppearanceDefaults(model); },
          .reapplyTaskbarState = [&host = s_.colorsHost] { host.reapplyTaskbarState(); },
          .askHideMacOSMenuBar =
              [this] {
                  return settings::askHideMacOSMenuBar({ .model = s_.model,
                      .alerts = s_.alerts,
                      .systemInfo = s_.platform.systemInfo,
                      .writeGlobalBool =
                          [this](const QString& key, bool value) {
                              return settings::writeGlobalDefaultsBool(
                                  s_.platform.defaults, s_.platform.systemInfo, key, value);
                          } });
              },
          .openSearchResult
          = [&requests = s_.requests](const QString& target) { requests.showSettingsAt(target); },
          .preview =
              [images = s_.presetImages](const QStringList& changes, const QString& presetName) {
                  return settings::presetConfirmationPreview(changes, presetName, images);
              } }),
      magnificationPreview_({ .workspace = s_.platform.workspace,
          .appIcons = s_.tracking.appIcons(),
          .ownIcon = s_.ownIcon,
          .quicklyLaunch = s_.launchers.items() }),
      cardServices_({ .state = tabState_,
          .requests = s_.requests,
          .alerts = s_.alerts,
          .scheduler = s_.platform.scheduler,
          .systemInfo = s_.platform.systemInfo,
          .scripting = s_.platform.scripting,
          .tracking = s_.tracking,
          .dock = s_.dock,
          .blacklist = s_.workspaces.windowOperations().taskbarBlacklist(),
          .colorPicker = s_.colorPicker,
          .colors = s_.colorsHost,
          .startButtonFaces = s_.startButtonFaces,
          .launchList = s_.launchList,
          .rowActions = rowActions_,
          .presets = locationPresets_,
          .topMenuBar = topMenuBar_,
          .magnificationPreview = magnificationPreview_ }),
      cards_(settingsCards())
{
}

shell::SettingsCardList SettingsCards::settingsCards()
{
    using namespace settings;
    AppModel& model = s_.model;
    shell::SettingsCardList cards;
    cards.push_back(std::make_unique<TaskbarOptionsCard>(cardServices_,
        StacksGlyphWithoutLabelsToggle::maker(model,
            [&launchList = s_.launchList](const QString& row) { launchList.requestAppIconsFocus(row); })));
    cards.push_back(std::make_unique<BehaviorAnimationCard>(
        cardServices_, [&model](const QPoint& at) { taskbar::CenterArrowGlyphMenu::show(model, at); },
        taskbar::centerArrowImage));
    cards.push_back(std::make_unique<TransparencyIconsColorsCard>(
        cardServices_, TiltIconsControl::maker(model, s_.modals, s_.requests)));
    cards.push_back(std::make_unique<NotificationsBadgesCard>(cardServices_));
    cards.push_back(std::make_unique<switcher::PivoSwitcherOptionsCard>(s_.launchers.items()));
    cards.push_back(std::make_unique<DeveloperExpertCard>(
        cardServices_,
        [this] {
            s_.heavyLoad.applyHeavyLoadProcessSettings(
                s_.platform.defaults.domain(QString::fromLatin1(build::bundleIdentifier)));
        },
        panels::TaskbarCPUConservationSetting::maker(model)));
    cards.push_back(std::make_unique<MaintenanceCard>(maintenance()));
    return cards;
}

settings::MaintenanceInputs SettingsCards::maintenance()
{
    using namespace settings;
    AppModel& model = s_.model;
    const MaintenanceCleanups cleanups { .model = model,
        .alerts = s_.alerts,
        .workspace = s_.platform.workspace,
        .scheduler = s_.platform.scheduler,
        .where = SettingsMaintenanceCleaner::Locations::forUser(s_.platform.paths, s_.platform.systemInfo),
        .context = &cleanups_ };
    return { .requests = s_.requests,
        .platformName = s_.platform.systemInfo.platformName(),
        .clearIconCache =
            [this] {
                s_.tracking.iconReloads().clearApplicationIconCache();
                s_.colorsHost.reapplyTaskbarState();
            },
        .openCrashLog = [this] { s_.runtimeIssues.showRuntimeIssueLog(); },
        .showData =
            [this] {
                const QString running = s_.installedCopies.runningCopyPath().value_or(
                    s_.platform.processes.ownExecutable());
                showDataFolders(s_.platform.scripting, s_.platform.workspace,
                    dataFolders(DataFolderPlaces::forUser(
                        s_.platform.paths, running, QString::fromLatin1(build::bundleIdentifier))));
            },
        .confirmPermissionReset = [this] { s_.tracking.permissions().confirmPermissionReset(); },
        .confirmClearTemporaryFiles = [cleanups] { confirmClearTemporaryFiles(cleanups); },
        .confirmClearSafariCache = [cleanups] { confirmClearSafariCache(cleanups); },
        .showUninstallChecklist = [this] { s_.uninstallChecklist.showUninstallChecklist(); },
        .confirmQuit = [this] { s_.taskCommands.run(taskbar::TaskbarCommand::ConfirmQuit); },
        .requestManualRestart
        = [&model] { model.notificationCenter().post(notification::manualRestartRequested); } };
}

std::function<void()> SettingsCards::uninstall()
{
    return [this] {
        settings::startUninstall({ .alerts = s_.alerts,
            .workspace = s_.platform.workspace,
            .applicationsFolder = s_.platform.paths.applications(),
            .unregisterDezeCopies =
                [this](std::function<void()> done) {
                    s_.installedCopies.unregisterDezeCopies(std::nullopt, std::move(done));
                },
            .showUninstallChecklist = [this] { s_.uninstallChecklist.showUninstallChecklist(); },
            .terminate = [this] { s_.requests.quit(); } });
    };
}

settings::SettingsTabSheets SettingsCards::sheets(
    AppModel& model, settings::SettingsTabState& state, settings::SettingsTabSheets base)
{
    using namespace settings;
    shell::Requests& requests = s_.requests;
    base.specificApps = [&model, &state, &requests](std::function<void()> close, QWidget* parent) -> QWidget* {
        return makeApplicationListSheet({ model, state, requests, std::move(close) }, parent);
    };
    base.mediaArea = [&model, &state, &requests](std::function<void()> close, QWidget* parent) -> QWidget* {
        return makeMediaAreaSettingsSheet({ model, state, requests, std::move(close) }, parent);
    };
    base.quicklyLaunchMethods = [&model, &state, &requests](std::function<void()> close, QWidget* parent) {
        return makeQuicklyLaunchMethodsSheet(model, requests, state, std::move(close), parent);
    };
    return base;
}

} // namespace deze::app

/*
 * Makes the cards and pages of the Settings window and owns the helpers they share, such as the
 * location presets, the top menu bar settings and the magnification preview. The constructor first
 * takes over the services, then builds the helpers, bundles them for the cards, and finally makes
 * the cards and the pages. The Settings page is given both lists. Cards and callbacks point back
 * into this object, so it must stay at its address and outlive them. The Maintenance card's
 * actions and the uninstall callback work through the same stored services.
 */
#include "app/views/SettingsWindowParts.h"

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
#include "launchers/views/LaunchEditorPage.h"
#include "launchers/views/QuicklyLaunchEditorView.h"
#include "launchers/views/StartMenuFavoritesEditorView.h"
#include "model/AppModel.h"
#include "packages/editor/views/DezePackageEditorPage.h"
#include "panels/views/TaskbarCPUConservationSetting.h"
#include "platform/Defaults.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "platform/Processes.h"
#include "platform/SystemInfo.h"
#include "settings/LaunchListState.h"
#include "settings/LaunchListWindowController.h"
#include "settings/MaintenanceActions.h"
#include "settings/SettingsTabActions.h"
#include "settings/SettingsTabState.h"
#include "settings/UninstallAndShowData.h"
#include "settings/WriteGlobalDefaultsBool.h"
#include "settings/launchlist/LaunchEntries.h"
#include "settings/presets/views/PresetPreviews.h"
#include "settings/views/cards/BehaviorAnimationCard.h"
#include "settings/views/cards/DeveloperExpertCard.h"
#include "settings/views/cards/MaintenanceCard.h"
#include "settings/views/cards/NotificationsBadgesCard.h"
#include "settings/views/cards/TaskbarOptionsCard.h"
#include "settings/views/cards/TransparencyIconsColorsCard.h"
#include "settings/views/help/HelpPage.h"
#include "settings/views/launchlist/LaunchAllItemsPage.h"
#include "shell/PanelNotifications.h"
#include "shell/Requests.h"
#include "startmenu/commands/views/CustomCommandsPage.h"
#include "switcher/views/PivoSwitcherOptionsCard.h"
#include "taskbar/TaskCommands.h"
#include "taskbar/groups/views/AllWindowsGlyphViews.h"
#include "taskbar/groups/views/TiltIconsControl.h"
#include "taskbar/view/CenterArrowGlyphs.h"
#include "taskbar/view/views/CenterArrowGlyphMenu.h"
#include "tools/homebrew/views/DezeHomebrewPage.h"
#include "tracking/Tracking.h"
#include "tracking/actions/Permissions.h"
#include "tracking/icons/AppIcons.h"
#include "tracking/icons/IconReloads.h"
#include "workspaces/WindowOperations.h"
#include "workspaces/Workspaces.h"
#include "workspaces/blacklist/TaskbarBlacklist.h"

namespace deze::app {

// The initializers read s_ and not the parameter, which has been moved from and no longer has
// dependable contents. Members are initialised in declaration order, so each helper must be
// declared after those it uses: locationPresets_ after topMenuBar_, and cardServices_ after all
// the helpers it bundles.
SettingsWindowParts::SettingsWindowParts(Services services)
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
                  // Looked up at each call and not remembered, so the presets work with the
                  // profile that is on record at that moment.
                  return install::InstallRecord::installedTaskbarProfile(
                      { paths, QString::fromLatin1(build::bundleIdentifier), std::nullopt, {} });
              },
          .seedAppearanceDefaults = [&model = s_.model] { appearance::seedAppearanceDefaults(model); },
          .reapplyTaskbarState = [&host = s_.colorsHost] { host.reapplyTaskbarState(); },
          .askHideMacOSMenuBar =
              [this] {
                  // The inputs are put together each time the question is asked. Both this lambda
                  // and the writer inside it capture this, so neither may be called after this
                  // object is destroyed.
                  return settings::askHideMacOSMenuBar({ .model = s_.model,
                      .alerts = s_.alerts,
                      .systemInfo = s_.platform.systemInfo,
                      .writeGlobalBool = [this](const QString& key, bool value) {
                          return settings::writeGlobalDefaultsBool(
                              s_.platform.defaults, s_.platform.systemInfo, key, value);
                      } });
              },
          .openSearchResult
          = [&requests = s_.requests](
                const QString& target) { requests.showSettingsTab(shell::LaunchListTab::settings, target); },
          .preview =
              [images = s_.presetImages](const QStringList& changes, const QString& presetName) {
                  // Captures its own copy of s_.presetImages, whereas the neighbouring callbacks
                  // hold references or this.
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
      editorsHost_(s_.launchList, s_.entries, s_.actions, s_.transfer, s_.prompts, s_.requests),
      cards_(settingsCards()),
      pages_(settingsPages())
{ }

// Runs while cards_ is being initialised, so it depends on cardServices_ and the helpers being
// complete and must not read cards_ itself. The order of the push_back calls is the order of the
// list handed to the Settings tab, so moving a block here moves its card in that list.
shell::SettingsCardList SettingsWindowParts::settingsCards()
{
    using namespace settings;
    AppModel& model = s_.model;
    shell::SettingsCardList cards;
    // The toggle comes from the taskbar code and is passed as a maker, so the card can create it
    // without depending on its type. Its callback carries a row key and asks the window controller
    // to focus that row on the icons page.
    cards.push_back(std::make_unique<TaskbarOptionsCard>(cardServices_,
        StacksGlyphWithoutLabelsToggle::maker(model,
            [&launchList = s_.launchList](const QString& row) { launchList.requestAppIconsFocus(row); })));
    // The lambda captures a local reference by reference, which binds to the model itself, so it
    // stays valid after this function has returned.
    cards.push_back(std::make_unique<BehaviorAnimationCard>(
        cardServices_, [&model](const QPoint& at) { taskbar::CenterArrowGlyphMenu::show(model, at); },
        taskbar::centerArrowImage));
    cards.push_back(std::make_unique<TransparencyIconsColorsCard>(
        cardServices_, TiltIconsControl::maker(model, s_.modals, s_.requests)));
    cards.push_back(std::make_unique<NotificationsBadgesCard>(cardServices_));
    // This card works on the launcher items alone and takes nothing from the shared card services.
    cards.push_back(std::make_unique<switcher::PivoSwitcherOptionsCard>(s_.launchers.items()));
    cards.push_back(std::make_unique<DeveloperExpertCard>(
        cardServices_,
        [this] {
            // Evaluated when the card calls it, so the settings are read from the program's own
            // defaults domain as they stand then, not as they were when the card was made.
            s_.heavyLoad.applyHeavyLoadProcessSettings(
                s_.platform.defaults.domain(QString::fromLatin1(build::bundleIdentifier)));
        },
        panels::TaskbarCPUConservationSetting::maker(model)));
    cards.push_back(std::make_unique<MaintenanceCard>(maintenance()));
    return cards;
}

// Pages are keyed by tab, and a tab without an entry has no page. This runs during the
// initialisation of pages_, so the list is built in a local and returned; code called from here
// must not look into pages_ yet.
settings::SettingsPageList SettingsWindowParts::settingsPages()
{
    using settings::LaunchListTab;
    shell::Requests& requests = s_.requests;
    platform::Platform& platform = s_.platform;
    settings::LaunchListState& tabs = s_.launchList.state();
    settings::SettingsPageList pages;
    pages.emplace(LaunchListTab::all,
        std::make_unique<settings::LaunchAllItemsPage>(
            s_.launchList, s_.entries, s_.actions, requests, platform.draggedFiles, s_.transfer));
    // Both editors use the same page template and share editorsHost_, so a change to that host
    // affects the Quickly Launch and the Favorites tab alike.
    pages.emplace(LaunchListTab::quicklyLaunch,
        std::make_unique<launchers::LaunchEditorPage<launchers::QuicklyLaunchEditorView>>(
            s_.launchers, s_.entries, editorsHost_, s_.alerts, requests, platform.draggedFiles));
    pages.emplace(LaunchListTab::favorites,
        std::make_unique<launchers::LaunchEditorPage<launchers::StartMenuFavoritesEditorView>>(
            s_.launchers, s_.entries, editorsHost_, s_.alerts, requests, platform.draggedFiles));
    // tabs is another name for the state owned by the window controller, so the captured reference
    // outlives this function. Raising the revision on it is how the commands page makes its
    // changes known to the rest of the window.
    pages.emplace(LaunchListTab::customCommands,
        std::make_unique<startmenu::CustomCommandsPage>(
            s_.commands, platform.scheduler, s_.alerts, requests, [&tabs] { tabs.raiseCommandsRevision(); }));
    pages.emplace(LaunchListTab::settings, std::make_unique<settings::SettingsTabPage>(settingsTab()));
    pages.emplace(LaunchListTab::homebrew,
        std::make_unique<tools::DezeHomebrewPage>(s_.homebrew, s_.brewCommands, requests));
    pages.emplace(
        LaunchListTab::packager, std::make_unique<packages::DezePackageEditorPage>(s_.packageEditor));
    pages.emplace(
        LaunchListTab::help, std::make_unique<settings::HelpPage>(tabs, requests, platform.scheduler));
    pages.emplace(LaunchListTab::appIcons, std::make_unique<settings::IconsColorsPage>(iconsColors()));
    // "macOS Tweaks" has no page: the system settings it would change do not exist here.
    return pages;
}

// Called from settingsPages(), when pages_ is still being initialised. The page may bind a
// reference to pages_ at this point and look into it later, but reading it during construction
// would touch a list that does not exist yet. The three callables are passed along without being
// called here.
settings::SettingsTabPage::Inputs SettingsWindowParts::settingsTab()
{
    return { .state = tabState_,
        .loginItems = s_.platform.loginItems,
        .cards = cards_,
        .pages = pages_,
        .faces = s_.startButtonFaces,
        .launchList = s_.launchList,
        .links = s_.contactLinks,
        .versionText = s_.versionText,
        .permissions = s_.tracking.permissions(),
        .requests = s_.requests,
        .scheduler = s_.platform.scheduler,
        .clock = s_.platform.clock,
        .applicationCard = s_.applicationCard,
        .sheets = s_.sheets,
        .showPresetsChooser = s_.showPresetsChooser };
}

// The glyph menu maker is tied to s_.model when the page list is built, and the list state is the
// same one that the window controller uses for its tabs.
settings::IconsColorsPage::Inputs SettingsWindowParts::iconsColors()
{
    return { .page = s_.colorsPage,
        .rows = s_.colorsPageRows,
        .requests = s_.requests,
        .colorPicker = s_.colorPicker,
        .scheduler = s_.platform.scheduler,
        .iconPicker = s_.iconPicker,
        .backgroundImages = s_.backgroundImages,
        .allWindowsGlyphMenu = AllWindowsGlyphMenu::maker(s_.model),
        .state = s_.launchList.state() };
}

// The platform name and the two feature flags are read once, while the cards are being made, and
// the card works with those values from then on. On a desktop that does not offer PrivacyGrants,
// for example, privacyGrants is false for the life of the card. The actions are passed by address,
// so maintenanceActions_ has to outlive the card.
settings::MaintenanceInputs SettingsWindowParts::maintenance()
{
    return { .requests = s_.requests,
        .platformName = s_.platform.systemInfo.platformName(),
        .privacyGrants = s_.model.desktopOffers(platform::DesktopFeature::PrivacyGrants),
        .macOSServices = s_.model.desktopOffers(platform::DesktopFeature::MacOSServices),
        .actions = &maintenanceActions_ };
}

// Put together anew for each confirmation, so the locations are worked out for the current user at
// that time. The context points to a member of the parts object and not to a local, so it remains
// valid after the temporary struct is gone.
settings::MaintenanceCleanups SettingsWindowParts::MaintenanceOfTheWindow::cleanups() const
{
    const Services& s = parts_.s_;
    return { .model = s.model,
        .alerts = s.alerts,
        .workspace = s.platform.workspace,
        .scheduler = s.platform.scheduler,
        .where
        = settings::SettingsMaintenanceCleaner::Locations::forUser(s.platform.paths, s.platform.systemInfo),
        .context = &parts_.cleanups_ };
}

// The cache is cleared before the taskbar state is reapplied. In the reverse order the taskbar
// would be refreshed while the old icons were still cached.
void SettingsWindowParts::MaintenanceOfTheWindow::clearIconCache()
{
    parts_.s_.tracking.iconReloads().clearApplicationIconCache();
    parts_.s_.colorsHost.reapplyTaskbarState();
}

void SettingsWindowParts::MaintenanceOfTheWindow::openCrashLog()
{
    parts_.s_.runtimeIssues.showRuntimeIssueLog();
}

void SettingsWindowParts::MaintenanceOfTheWindow::showData()
{
    const Services& s = parts_.s_;
    // Prefers the path of the installed copy that is running and falls back to the process's own
    // executable when there is none. value_or() takes a finished argument, so ownExecutable() is
    // called in both cases.
    const QString running
        = s.installedCopies.runningCopyPath().value_or(s.platform.processes.ownExecutable());
    settings::showDataFolders(s.platform.scripting, s.platform.workspace,
        settings::dataFolders(settings::DataFolderPlaces::forUser(
            s.platform.paths, running, QString::fromLatin1(build::bundleIdentifier))));
}

// Uses the same Permissions object that settingsTab() hands to the Settings page, so both act on
// one set of grants.
void SettingsWindowParts::MaintenanceOfTheWindow::confirmPermissionReset()
{
    parts_.s_.tracking.permissions().confirmPermissionReset();
}

// The question and the clearing both belong to the settings function; this method contributes the
// locations and services. The Safari variant below works the same way.
void SettingsWindowParts::MaintenanceOfTheWindow::confirmClearTemporaryFiles()
{
    settings::confirmClearTemporaryFiles(cleanups());
}

void SettingsWindowParts::MaintenanceOfTheWindow::confirmClearSafariCache()
{
    settings::confirmClearSafariCache(cleanups());
}

void SettingsWindowParts::MaintenanceOfTheWindow::showUninstallChecklist()
{
    parts_.s_.uninstallChecklist.showUninstallChecklist();
}

// Goes through the taskbar's ConfirmQuit command and not through requests.quit(), which
// uninstall() uses to end the program at the close of its own flow.
void SettingsWindowParts::MaintenanceOfTheWindow::confirmQuit()
{
    parts_.s_.taskCommands.run(taskbar::TaskbarCommand::ConfirmQuit);
}

// Posts a notification and restarts nothing itself; the restart is up to whoever observes it.
void SettingsWindowParts::MaintenanceOfTheWindow::requestManualRestart()
{
    parts_.s_.model.notificationCenter().post(notification::manualRestartRequested);
}

// Returns the action without starting it, so the Application card can keep it until it is wanted.
// The callable captures this and must not be run after this object is gone.
std::function<void()> SettingsWindowParts::uninstall()
{
    return [this] {
        // The inputs are gathered when the action runs, so the applications folder is the one
        // reported at that moment. The checklist is the same one that the Maintenance card opens.
        settings::startUninstall({ .alerts = s_.alerts,
            .workspace = s_.platform.workspace,
            .applicationsFolder = s_.platform.paths.applications(),
            .unregisterDezeCopies =
                [this](std::function<void()> done) {
                    // The completion is handed on and not called here. Calling it in this lambda
                    // would report the step as finished before unregisterDezeCopies() had said so.
                    s_.installedCopies.unregisterDezeCopies(std::nullopt, std::move(done));
                },
            .showUninstallChecklist = [this] { s_.uninstallChecklist.showUninstallChecklist(); },
            .terminate = [this] { s_.requests.quit(); } });
    };
}

} // namespace deze::app

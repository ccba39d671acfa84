/*
 * Makes the contents of the Settings tab's cards and some of the sheets they open, by wiring the
 * settings widgets to the services given at construction. The constructor keeps those services in
 * s_ and builds the shared row actions, menu bar settings, location presets and magnification
 * preview from them. contents() then fills one set of cards with values read at once and callbacks
 * that run later, while sheets() adds sheet makers and uninstall() returns the action that starts
 * an uninstall. Many of the callbacks refer to this object, the model and the tab's state, so
 * these must outlive whatever holds the callbacks.
 */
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
#include "settings/views/SpecificGroupingAppsEditor.h"
#include "settings/views/TaskbarTopOptionsSection.h"
#include "settings/views/cards/BehaviorAnimationCard.h"
#include "settings/views/cards/DeveloperExpertContent.h"
#include "settings/views/cards/ExpertLowerRows.h"
#include "settings/views/cards/ExpertRowsInputs.h"
#include "settings/views/cards/MaintenanceCard.h"
#include "settings/views/cards/NotificationsBadgesCard.h"
#include "settings/views/cards/PivoSwitcherOptionsCard.h"
#include "settings/views/cards/TaskbarOptionsCard.h"
#include "settings/views/cards/TransparencyIconsColorsCard.h"
#include "shell/PanelNotifications.h"
#include "shell/Requests.h"
#include "switcher/views/PivoViewControls.h"
#include "taskbar/TaskCommands.h"
#include "taskbar/groups/views/AllWindowsGlyphViews.h"
#include "taskbar/groups/views/TiltIconsControl.h"
#include "taskbar/view/CenterArrowGlyphs.h"
#include "taskbar/view/views/CenterArrowGlyphMenu.h"
#include "tracking/Tracking.h"
#include "tracking/icons/AppIcons.h"
#include "tracking/actions/Permissions.h"
#include "tracking/icons/IconReloads.h"
#include "workspaces/WindowOperations.h"
#include "workspaces/blacklist/TaskbarBlacklist.h"
#include "workspaces/Workspaces.h"

#include <QVBoxLayout>

namespace deze::app {

// The services are moved into s_ first, and the other initializers read from s_ rather than from
// the parameter. topMenuBar_ is declared before locationPresets_, which is handed it; keep them in
// that order so it is built earlier and destroyed later.
SettingsCards::SettingsCards(Services services)
    : s_(std::move(services)),
      rowActions_(s_.model, s_.workspaces.windowOperations().taskbarBlacklist(), s_.tracking.arrangementReset()),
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
                  // The install record is asked when the callback runs, not while this object is
                  // being built.
                  return install::InstallRecord::installedTaskbarProfile(
                      { paths, QString::fromLatin1(build::bundleIdentifier), std::nullopt, {} });
              },
          .seedAppearanceDefaults = [&model = s_.model] { appearance::seedAppearanceDefaults(model); },
          .reapplyTaskbarState = [&host = s_.colorsHost] { host.reapplyTaskbarState(); },
          .askHideMacOSMenuBar =
              [this] {
                  // The question's inputs are put together at the moment of asking. The callback
                  // reaches them through this, which works because the object can be neither
                  // copied nor assigned and so stays where it was built.
                  return settings::askHideMacOSMenuBar({ .model = s_.model,
                      .alerts = s_.alerts,
                      .systemInfo = s_.platform.systemInfo,
                      .writeGlobalBool =
                          [this](const QString& key, bool value) {
                              return settings::writeGlobalDefaultsBool(
                                  s_.platform.defaults, s_.platform.systemInfo, key, value);
                          } });
              },
          .openSearchResult = [&requests = s_.requests](const QString& target) { requests.showSettingsAt(target); },
          .preview =
              [images = s_.presetImages](const QStringList& changes, const QString& presetName) {
                  // The callback carries its own copy of the preset images, taken when the
                  // constructor ran, and does not go back to s_ for them.
                  return settings::presetConfirmationPreview(changes, presetName, images);
              } }),
      magnificationPreview_({ .workspace = s_.platform.workspace,
          .appIcons = s_.tracking.appIcons(),
          .ownIcon = s_.ownIcon,
          .quicklyLaunch = s_.launchers.items() })
{
}

// Works through the cards in turn, and the result keeps references to model and state long after
// the call has returned. tabStateChanged is copied into several cards; some receive it under the
// names presentSheets or presentApplicationList, so one callback serves both for state changes and
// for showing sheets.
settings::SettingsCardContents SettingsCards::contents(
    AppModel& model, settings::SettingsTabState& state, std::function<void()> tabStateChanged)
{
    using namespace settings;
    // The callbacks below capture this reference by reference. That binds them to the Requests
    // object itself and not to the local name, so they stay valid after the function returns. The
    // same goes for customIcons and blacklist.
    shell::Requests& requests = s_.requests;
    SettingsCardContents cards;

    // The browser's icon, the second of the preview's, is the labels row's example.
    const QImage browserIcon = magnificationPreview_.magnificationPreviewIcons()[1];
    // The example icon is passed as an image taken just above, so it stays the same until
    // contents() is called again. Taking index 1 requires the preview to supply at least two
    // icons.
    cards.taskbarOptions = taskbarOptionsContent({ .model = model,
        .state = state,
        .requests = requests,
        .alerts = s_.alerts,
        .scheduler = s_.platform.scheduler,
        .rowActions = rowActions_,
        .presets = locationPresets_,
        .dock = s_.dock,
        .labelsExampleIcon = browserIcon,
        .stacksGlyphControl =
            [&model, &launchList = s_.launchList](QWidget* parent) -> QWidget* {
            // The callback gives the control a way to the Launch List window: the row name it
            // passes goes on to requestAppIconsFocus().
            return new StacksGlyphWithoutLabelsToggle(
                model, parent, [&launchList](const QString& row) { launchList.requestAppIconsFocus(row); });
        },
        .tabStateChanged = tabStateChanged });

    // The card gets the shared preview object itself, the same one that supplied the browser icon
    // for the labels row above.
    cards.behaviorAnimation = behaviorAnimationContent({ .model = model,
        .state = state,
        .colorPicker = s_.colorPicker,
        .magnificationPreview = magnificationPreview_,
        .tabStateChanged = tabStateChanged,
        .showCenterArrowGlyphMenu = [&model](const QPoint& at) { taskbar::CenterArrowGlyphMenu::show(model, at); },
        .centerArrowImage =
            [](const QString& name, double side, double ratio) { return taskbar::centerArrowImage(name, side, ratio); } });

    appearance::CustomIcons& customIcons = s_.tracking.appIcons().customIcons();
    // This card is a function that builds the widget on demand, unlike the cards filled by a
    // direct call. The bindings inside it are therefore made anew at each build, with the expanded
    // binding and parent of that build.
    cards.transparencyIconsColors = [this, &model, &state, &requests, &customIcons, tabStateChanged](
                                        SettingBinding<bool> expanded, QWidget* parent) {
        return transparencyIconsColorsCard(
            { .model = model,
                .state = state,
                .requests = requests,
                .colorPicker = s_.colorPicker,
                .colors = s_.colorsHost,
                .customIcons = customIcons,
                .rowActions = rowActions_,
                .launchList = s_.launchList,
                .noOverflowSeparatorLine = noEdgeLineBinding(model),
                .useDarkIcons = darkIconsBinding({ .model = model,
                    .alerts = s_.alerts,
                    .clearApplicationIconCache = [this] { s_.tracking.iconReloads().clearApplicationIconCache(); },
                    .reapplyTaskbarState = [this] { s_.colorsHost.reapplyTaskbarState(); },
                    .relaunchProgram = [&requests] { requests.relaunchProgram(); } }),
                .tiltIconsControl = [this, &model](QWidget* p) -> QWidget* {
                    return new TiltIconsControl(model, s_.modals, s_.requests, p);
                },
                .startButtonDisplayImage = [this] { return s_.startButtonFaces.startButtonDisplayImage(); },
                .presentSheets = tabStateChanged },
            std::move(expanded), parent);
    };

    cards.notificationsBadges = notificationsBadgesContent({ .model = model,
        .state = state,
        .colorPicker = s_.colorPicker,
        .tabStateChanged = tabStateChanged,
        .refreshRunningApps = [this](tracking::RefreshRequest request) { s_.tracking.refreshRunningApps(request); },
        .setNotificationBadgeStyle =
            [this, &model, &customIcons](const QString& style) {
                // A new style goes through setNotificationBadgeStyle() together with the custom
                // icons and the alerts, instead of being set in the model here.
                appearance::setNotificationBadgeStyle(model, customIcons, s_.alerts, style);
            },
        // The custom badge's tile is not in this build: it shows empty and disabled.
        .customBadgePreview = {} });

    // Whether the desktop can restart the Dock is asked once, here, and the answer goes into the
    // rows as a plain value.
    auto sections = expertRowSections(
        { model, state, s_.platform.systemInfo.hasFeature(platform::DesktopFeature::DockRestart) });
    // The assignment fills this one slot and would replace a section already stored under it. It
    // comes before sections is moved into the card below; a slot set after that move would not
    // reach the card.
    sections[ExpertSlot::taskbarTopOptions] = [this, &model, &state, &requests, tabStateChanged](
                                                  QVBoxLayout& column, QWidget& body) {
        taskbarTopOptionsSection(column, body,
            { .model = model,
                .topMenuBar = topMenuBar_,
                .presets = locationPresets_,
                .requests = requests,
                .specificGroupingApps = [&model, &state, &requests, tabStateChanged](QWidget* parent) -> QWidget* {
                    // The editor is created when the section asks for it, with the parent it is
                    // given then. Its list of applications is shown through the same callback that
                    // reports state changes.
                    return new SpecificGroupingAppsEditor(
                        { .model = model, .state = state, .requests = requests, .presentApplicationList = tabStateChanged },
                        parent);
                } });
    };
    // This is the same blacklist that rowActions_ was built with, so the add and remove callbacks
    // and the Finder desktop binding below work on one list.
    workspaces::TaskbarBlacklist& blacklist = s_.workspaces.windowOperations().taskbarBlacklist();
    // A standard map's merge leaves keys that are already present untouched, so the lower rows
    // fill free slots and do not override the sections set above.
    sections.merge(expertLowerRowSections({ .model = model,
        .state = state,
        .requests = requests,
        .addToTaskbarBlacklist = [&blacklist](const QString& name) { blacklist.addToTaskbarBlacklist(name); },
        .removeFromTaskbarBlacklist
        = [&blacklist](const QString& name) { blacklist.removeFromTaskbarBlacklist(name); },
        .finderDesktopTask = rowActions_.finderDesktopTaskBinding(),
        .tracking = &s_.tracking,
        .scripting = &s_.platform.scripting,
        .tabStateChanged = tabStateChanged }));
    // The sections are moved in here and must be complete by now; the local variable is not to be
    // used again below.
    cards.developerExpert = developerExpertContent({ .model = model,
        .state = state,
        .requests = requests,
        .applyHeavyLoadProcessSettings =
            [this] {
                // The settings come from the program's own defaults domain, named by its bundle
                // identifier, which is looked up each time the callback runs.
                s_.heavyLoad.applyHeavyLoadProcessSettings(
                    s_.platform.defaults.domain(QString::fromLatin1(build::bundleIdentifier)));
            },
        .cpuConservationSetting = [&model](QWidget* parent) -> QWidget* {
            return new panels::TaskbarCPUConservationSetting(model, parent);
        },
        .sections = std::move(sections) });

    // The switcher's icon is fetched through a callback when the card wants it, so it is not fixed
    // at this point as the labels row's example icon is.
    cards.pivoSwitcherOptions = pivoSwitcherOptionsContent({ .model = model,
        .pivoSwitcherIconImage = [this] { return s_.launchers.items().pivoSwitcherIconImage(); },
        .pivoViewControls = [&model](QWidget* parent) -> QWidget* {
            return new switcher::PivoViewControls({ .model = model, .settingsStyle = true }, parent);
        } });

    // The two clean-up callbacks below each keep a copy of this local, folder locations included,
    // so they do not depend on this call's stack. The copies share the pointer to cleanups_, a
    // member of this object, which therefore has to live as long as a clean-up may report through
    // it.
    const MaintenanceCleanups cleanups { .model = model,
        .alerts = s_.alerts,
        .workspace = s_.platform.workspace,
        .scheduler = s_.platform.scheduler,
        .where = SettingsMaintenanceCleaner::Locations::forUser(s_.platform.paths, s_.platform.systemInfo),
        .context = &cleanups_ };
    // The two desktop features are read now and passed as plain true or false values, while the
    // actions stay callbacks that look up their services when they run.
    cards.maintenance = maintenanceSection({ .requests = requests,
        .platformName = s_.platform.systemInfo.platformName(),
        .privacyGrants = model.desktopOffers(platform::DesktopFeature::PrivacyGrants),
        .macOSServices = model.desktopOffers(platform::DesktopFeature::MacOSServices),
        .clearIconCache =
            [this] {
                // The cache is cleared before the state is reapplied, so the taskbar's refresh
                // starts with the old icons already dropped. In the reverse order the refresh
                // would run while they were still cached.
                s_.tracking.iconReloads().clearApplicationIconCache();
                s_.colorsHost.reapplyTaskbarState();
            },
        .openCrashLog = [this] { s_.runtimeIssues.showRuntimeIssueLog(); },
        .showData =
            [this] {
                // With no known path for the running copy, the path of the program's own
                // executable takes its place, so the folder list below has a path to work from
                // either way.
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
        = [&model] { model.notificationCenter().post(notification::manualRestartRequested); } });
    return cards;
}

// Calling this starts nothing: it returns the action, and the uninstall begins when that action is
// run. The action holds this, so it must not be kept longer than this object.
std::function<void()> SettingsCards::uninstall()
{
    return [this] {
        settings::startUninstall({ .alerts = s_.alerts,
            .workspace = s_.platform.workspace,
            .applicationsFolder = s_.platform.paths.applications(),
            .unregisterDezeCopies =
                [this](std::function<void()> done) {
                    // The continuation is handed on and not called here, so unregisterDezeCopies()
                    // decides when the uninstall proceeds.
                    s_.installedCopies.unregisterDezeCopies(std::nullopt, std::move(done));
                },
            .showUninstallChecklist = [this] { s_.uninstallChecklist.showUninstallChecklist(); },
            .terminate = [this] { s_.requests.quit(); } });
    };
}

// base is taken by value, so the caller's own set stays unchanged. Three of its entries are
// replaced here, even if they were already filled, and the rest are returned as they came.
settings::SettingsTabSheets SettingsCards::sheets(
    AppModel& model, settings::SettingsTabState& state, settings::SettingsTabSheets base)
{
    using namespace settings;
    shell::Requests& requests = s_.requests;
    // The maker can be run again for another opening: each run receives a new close callback and
    // moves it into the sheet it builds, while the model, state and requests are shared by
    // reference.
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

#include "app/views/Composition.h"

#include "BuildConfig.h"
#include "app/AppDelegate.h"
#include "app/AppLog.h"
#include "app/ComponentTaskCommands.h"
#include "app/ControlEscapeKeys.h"
#include "app/PackageHandOver.h"
#include "app/Restarter.h"
#include "app/RuntimeIssues.h"
#include "app/SingleInstance.h"
#include "app/TrackingAppColorsHost.h"
#include "app/VersionCheck.h"
#include "app/VersionText.h"
#include "appearance/AppColors.h"
#include "appearance/AppearanceDefaults.h"
#include "appearance/Glyphs.h"
#include "appearance/PreparedImages.h"
#include "appearance/views/TabSystemColorPicker.h"
#include "launchers/Launchers.h"
#include "launchers/QuicklyLaunchFolders.h"
#include "launchers/QuicklyLaunchItems.h"
#include "launchers/QuicklyLaunchLocalIcons.h"
#include "launchers/QuicklyLaunchMaintenance.h"
#include "launchers/QuicklyLaunchPaths.h"
#include "launchers/QuicklyLaunchRunner.h"
#include "launchers/RecentsList.h"
#include "launchers/StartFavorites.h"
#include "model/AppModel.h"
#include "panels/PanelsLog.h"
#include "panels/views/SettingsPanelController.h"
#include "panels/views/StartMenuPanelController.h"
#include "panels/views/TaskbarPanelController.h"
#include "platform/Accessibility.h"
#include "platform/Defaults.h"
#include "platform/InputEvents.h"
#include "platform/LoginItems.h"
#include "platform/PanelWindows.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "platform/ProcessScheduling.h"
#include "platform/SystemInfo.h"
#include "platform/Workspace.h"
#include "shell/views/TaskbarInputPanel.h"
#include "startmenu/AppButtonBehavior.h"
#include "startmenu/ApplicationSearch.h"
#include "startmenu/PlacesActions.h"
#include "startmenu/StartMenuLocation.h"
#include "startmenu/StartMenuRunningApplications.h"
#include "startmenu/views/FavoritesTreeView.h"
#include "startmenu/views/FindAnythingField.h"
#include "startmenu/views/StartMenuApplicationButtons.h"
#include "startmenu/views/SearchFilesRow.h"
#include "startmenu/views/SearchResultsList.h"
#include "startmenu/views/StartMenuListColumn.h"
#include "startmenu/views/StartMenuPlacesColumn.h"
#include "startmenu/views/StartMenuRecentRows.h"
#include "startmenu/views/StartMenuRunningPanel.h"
#include "startmenu/views/StartMenuView.h"
#include "switcher/PivoSwitcherController.h"
#include "switcher/views/PivoSwitcherPanel.h"
#include "taskbar/effects/views/BulkCloseMenuBuilder.h"
#include "taskbar/magnification/views/SwellEngineSwitch.h"
#include "taskbar/magnification/views/TaskbarSwellCoordinator.h"
#include "taskbar/status/CpuMeter.h"
#include "taskbar/status/DisplayAwakeSession.h"
#include "taskbar/status/StatusServices.h"
#include "taskbar/taskrow/views/TaskRow.h"
#include "taskbar/view/views/TaskbarRowsContext.h"
#include "taskbar/taskrow/views/WorkspacePopupPanel.h"
#include "taskbar/view/TaskbarViewRoutines.h"
#include "taskbar/view/views/WindowTaskButtons.h"
#include "tracking/Tracking.h"
#include "tracking/actions/ApplicationOpening.h"
#include "tracking/accessibility/ApplicationObservers.h"
#include "tracking/actions/AttentionIndicators.h"
#include "tracking/icons/AppIcons.h"
#include "tracking/icons/IconReloads.h"
#include "tracking/refresh/HeapRelease.h"
#include "tracking/refresh/NotificationBadges.h"
#include "tracking/refresh/TaskbarRefreshes.h"
#include "tracking/utilities/Periphery.h"
#include "tracking/utilities/SmallRoutines.h"
#include "workspaces/WindowOperations.h"
#include "workspaces/Workspaces.h"
#include "workspaces/WorkspacesLog.h"
#include "workspaces/bulk/BulkClose.h"
#include "workspaces/views/CloseResultsPanel.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QHBoxLayout>
#include <QLayout>
#include <QMetaObject>
#include <QUrl>

namespace deze::app {

namespace {
void queueQuit()
{
    // Queued, so a quit asked for before the loop runs still ends it. exit() rather than quit():
    // quit() first asks every window to close, and an open alert that refuses would keep the
    // program running; exit() also ends the alert's own loop.
    if (auto* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(
            app, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

platform::DefaultsDomain& ownDefaults(platform::Platform& platform)
{
    return platform.defaults.domain(QString::fromLatin1(build::bundleIdentifier));
}

// Once per start, each by the subsystem whose controls stay disabled for it.
void logMissingDesktopFeatures(const platform::SystemInfo& system)
{
    using platform::DesktopFeature;
    if (!system.hasFeature(DesktopFeature::DockRestart))
        qCInfo(lcApp) << "no Dock on this desktop: \"Restart MacOS Dock\" is disabled";
    if (!system.hasFeature(DesktopFeature::AppleMenu))
        qCInfo(lcPanels) << "no Apple menu on this desktop: the \" MacOS Menu\" button is disabled";
    if (!system.hasFeature(DesktopFeature::MissionControl))
        qCInfo(lcWorkspaces) << "no Mission Control on this desktop: the workspace list's WORKSPACES button "
                                "is disabled";
    if (!system.hasFeature(DesktopFeature::DockSwipe))
        qCInfo(lcWorkspaces) << "no Dock swipe on this desktop: desktops cannot be switched by its gesture";
}
} // namespace

Composition::Composition(platform::Platform& platform, shell::Alerts& alerts, Options options)
    : platform_(platform),
      alerts_(alerts),
      commandLine_(std::move(options.commandLine)),
      endApplication_(
          options.endApplication ? std::move(options.endApplication) : std::function<void()>(queueQuit)),
      closeContentPanels_(std::move(options.closeContentPanels)),
      heavyLoad_(platform.processScheduling)
{
    restarter_ = std::make_unique<Restarter>(platform,
        Restarter::Hooks {
            [this] {
                if (model_) {
                    model_->saveAllSettings();
                    model_->flushPendingWrites();
                }
                if (workspaces_)
                    workspaces_->saveRestartWorkspaceBackup();
            },
            [this] { quit(); },
        });
    runtimeIssues_ = std::make_unique<RuntimeIssues>(platform, alerts, *restarter_);
}

Composition::~Composition()
{
    // The panels show what the workspaces keep current, the workspaces hold on to tracking, and
    // the model's last writes go out as it goes.
    controlEscapeKeys_.reset();
    stopComponents();
    delegate_.reset();
    model_.reset();
}

void Composition::note(const char* step)
{
    trace_.append(QString::fromLatin1(step));
    qCDebug(lcApp, "launch step: %s", step);
}

void Composition::start()
{
    // Before launch finishes. The toolkit's tool-tip delay stays as it is: no other delay is
    // asked for.
    note("setAccessibilityMessagingTimeout");
    platform_.accessibility.setGlobalMessagingTimeout(1.0);
    note("applyHeavyLoadProcessSettings");
    heavyLoad_.applyHeavyLoadProcessSettings(ownDefaults(platform_));
    if (commandLine_.unregisterLogin) {
        unregisterLoginItemAndEnd();
        return;
    }

    logMissingDesktopFeatures(platform_.systemInfo);

    // When launch finishes.
    note("createModel");
    // Before the model reads its settings, so that after a repair it starts from its defaults and
    // the start-up's save writes them (the built-in application colours are seeded again too).
    const bool preferencesRepaired = tracking::repairUnwritablePreferences(platform_.paths.preferences(),
        QString::fromLatin1(build::bundleIdentifier), ownDefaults(platform_),
        [this](const QString& title, const QString& message) {
            runtimeIssues_->recordRuntimeIssue(title, message, false, true);
        });
    if (preferencesRepaired)
        qCWarning(lcApp) << "the preferences file was not writable: starting from the default settings";
    model_ = std::make_unique<AppModel>(platform_);
    for (const QString& issue : model_->takeStartupIssues())
        runtimeIssues_->recordSettingsIssue(issue);

    note("versionCheck");
    runVersionCheck(platform_.systemInfo, alerts_, build::platformMajorVersion);
    if (terminating_)
        return; // ended while the alert was up
    // An X11 program has no dock icon or menu bar to give up: its windows are marked as panels
    // when they show.

    note("packageHandOver");
    if (handOverPackages(platform_.instanceChannel, commandLine_.packagePaths)
        == PackageHandOverOutcome::HandedOver) {
        qCInfo(lcApp) << "package files handed to the running instance";
        quit();
        return;
    }
    // Read at every start, to space automatic restarts.
    runtimeIssues_->noteStartedAfterRestart(
        ownDefaults(platform_).doubleValue(Restarter::restartTimestampKey));

    note("ensureSingleInstance");
    singleInstance_ = std::make_unique<SingleInstance>(
        SingleInstance::Services { platform_, alerts_, *restarter_, [this] { quit(); } });
    singleInstance_->ensureSingleInstance([this](bool mayContinue) {
        if (mayContinue && !terminating_)
            continueStartUp();
    });
}

void Composition::continueStartUp()
{
    note("seedAppearanceDefaults");
    appearance::seedAppearanceDefaults(*model_);
    note("saveAllSettings");
    model_->saveAllSettings();
    // No macOS Dock here: nothing to remember or restart.

    note("registerNotificationObservers");
    delegate_ = std::make_unique<AppDelegate>(*model_,
        AppDelegate::Services {
            platform_, alerts_, *this, *restarter_, *runtimeIssues_, closeContentPanels_ });

    note("createSettingsPanel");
    createSettingsPanel();
    note("createStartMenuPanel");
    createStartMenuPanel();
    note("createComponents");
    createComponents();
    // The custom icons live with the application icons they replace, so they load once those exist.
    note("loadCustomIcons");
    tracking_->appIcons().customIcons().loadCustomAppIcons();
    note("createSwitcher");
    createSwitcher();
    note("createTaskbarController");
    createTaskbarController();
    note("rebuildTaskbarPanels");
    taskbar_->rebuildTaskbarPanels();
    note("startModelObservers");
    workspaces_->startModelObservers();
    modelStarted_ = true;
    note("startSwitcher");
    switcher_->startSwitcher();
    note("registerGlobalHotKeys");
    controlEscapeKeys_ = std::make_unique<ControlEscapeKeys>(
        *model_, platform_, alerts_, [this] { revealTaskbar(); },
        [this] {
            if (!switcher_ || !switcher_->isVisible())
                return false;
            switcher_->dismissSwitcher();
            return true;
        });
    note("reportPendingRuntimeIssue");
    runtimeIssues_->reportPendingIssueAtStartup();
    // What the start-up read and drew only once (entries, themes, full-size images) goes back to
    // the system once its first refreshes have settled; the allocator would keep it for later.
    startUpHeapRelease_ = platform_.scheduler.singleShot(
        platform::seconds(tracking::HeapRelease::settleSeconds),
        [this] { platform_.processScheduling.releaseFreedMemory(); });
}

void Composition::unregisterLoginItemAndEnd()
{
    unregisterLoginMode_ = true;
    note("unregisterLoginItem");
    if (auto removed = platform_.loginItems.unregisterProgram(); !removed)
        qCWarning(lcApp).noquote() << "login item not removed:" << platform::message(removed.error());
    else
        qCInfo(lcApp) << "login item removed";
    note("endApplication");
    terminating_ = true;
    endApplication_();
}

void Composition::createComponents()
{
    closeResults_ = std::make_unique<workspaces::CloseResultsPanel>();
    tracking_ = std::make_unique<tracking::Tracking>(
        *model_, platform_, alerts_, *this,
        [this](const tracking::RuntimeIssue& issue) {
            runtimeIssues_->recordRuntimeIssue(
                issue.title, issue.message, issue.requestsRestart, issue.keepForUser);
        },
        tracking::TrackingOptions { .legacyPermissionReset = commandLine_.legacyPermissionReset });
    statusServices_ = std::make_unique<taskbar::StatusServices>(*model_, platform_);
    statusServices_->openSystemMonitor = [this] {
        if (controlEscapeKeys_)
            controlEscapeKeys_->openSystemMonitor();
    };
    displayAwake_ = std::make_unique<taskbar::DisplayAwakeSession>(
        platform_.displayAwake, platform_.scheduler, platform_.clock);
    workspaces_
        = std::make_unique<workspaces::Workspaces>(*model_, platform_, *tracking_, alerts_, *closeResults_,
            workspaces::WorkspacesOptions { .legacyPermissionReset = commandLine_.legacyPermissionReset,
                .taskbarHooks = &statusServices_->cpu() });
    appColorsHost_ = std::make_unique<TrackingAppColorsHost>(*tracking_, *workspaces_);
    appColors_ = std::make_unique<appearance::AppColors>(
        *model_, tracking_->appIcons().customIcons(), *appColorsHost_);
    launchers_ = std::make_unique<launchers::Launchers>(
        *model_, platform_, *tracking_, workspaces_->windowOperations(), alerts_, [this] {
            if (switcher_)
                switcher_->openSwitcher();
        });
    preparedImages_ = std::make_unique<appearance::PreparedImages>(*model_, platform_.scheduler,
        tracking_->appIcons().customIcons().glyphTint(),
        appearance::PreparedImages::Services {
            .dropPreparedImages = [this] { launchers_->items().dropPreparedImages(); },
            .refreshIcons =
                [this] {
                    tracking_->iconReloads().reloadApplicationIcons();
                    tracking_->taskbarRefreshes().reapplyTaskbarState();
                } });
    taskCommands_ = std::make_unique<ComponentTaskCommands>(
        *model_, *tracking_, *workspaces_, workspaces_->windowOperations(), *appColors_, &alerts_);
    createSwellCoordinator();
    colorPicker_ = std::make_unique<appearance::TabSystemColorPicker>();
    taskButtons_ = std::make_unique<taskbar::WindowTaskButtons>(
        *model_, platform_, *taskCommands_, *colorPicker_, &alerts_, swell_.get());
    startMenuRunning_ = std::make_unique<startmenu::StartMenuRunningApplications>(
        *model_, platform_, *tracking_, *workspaces_);
}

void Composition::createSwellCoordinator()
{
    swell_ = std::make_unique<TaskbarSwellCoordinator>(*model_, platform_);
    // A taskbar panel lets clicks through outside its regions; only an asked-for ignore counts.
    swell_->windowIgnoresAllInput = [](const QWidget& window) {
        const auto* panel = qobject_cast<const shell::TaskbarInputPanel*>(&window);
        return panel && panel->requestedIgnore();
    };
    swell_->mainTaskbarCovers = [](const QWidget& window, const QRectF& rect) {
        const auto* panel = qobject_cast<const shell::TaskbarInputPanel*>(&window);
        return panel && panel->mainTaskbarRegionIntersects(rect);
    };
    swellSwitch_ = std::make_unique<SwellEngineSwitch>(*model_, *swell_);
    QObject::connect(tracking_.get(), &tracking::Tracking::swellUpdateRequested, swell_.get(),
        &TaskbarSwellCoordinator::scheduleUpdate);
}

void Composition::createSettingsPanel()
{
    // The custom launcher editor is not in this build: the settings content has nothing to open.
    settingsPanel_ = std::make_unique<panels::SettingsPanelController>(
        *model_, platform_, panels::SettingsPanelController::Services {});
}

void Composition::createStartMenuPanel()
{
    panels::StartMenuPanelController::Services services;
    services.showSettings = [this] { showSettings(); };
    // The panel comes before the components; the Trash is read when the menu opens.
    services.checkTrashContents = [this] {
        if (tracking_)
            tracking_->periphery().scripts.checkTrashContents();
    };
    startMenuPlaces_ = std::make_unique<startmenu::PlacesActions>(
        *model_, platform_, alerts_, [this] { return tracking_.get(); });
    applicationSearch_
        = std::make_unique<startmenu::ApplicationSearch>(platform_, [this] { return tracking_.get(); });
    appButtons_ = std::make_unique<startmenu::AppButtonBehavior>(*model_, platform_);
    appButtons_->displayName = [this](const QString& path) {
        // The name the catalogue knows the application by; a file elsewhere goes by its own.
        for (const auto& app : applicationSearch_->catalogue().searchableApplications())
            if (app.path == path)
                return app.name;
        return QFileInfo(path).completeBaseName();
    };
    services.content = [this](
                           AppModel& model, const panels::StartMenuContentActions& actions, QWidget* parent) {
        startmenu::StartMenuViewServices view { .scheduler = platform_.scheduler,
            .clock = platform_.clock,
            .versionText = displayVersionText(),
            .compositing = platform_.panelWindows.compositingAvailable(),
            .themeImage = [this](const QString& key) -> std::optional<QImage> {
                if (!tracking_)
                    return std::nullopt;
                return tracking_->appIcons().customIcons().themeIconImage(key);
            },
            // The components come after the panel; the column reaches them only on the user's clicks.
            .fillListColumn =
                [this](startmenu::StartMenuView& menu, QWidget& column) {
                    auto& listColumn = startmenu::StartMenuListColumn::install(*model_, menu, column,
                        { .runningApplications =
                                [this] {
                                    return workspaces_->windowOperations()
                                        .bulkClose()
                                        .startMenuRunningApplications();
                                },
                            .clearRecents = [this] { launchers_->recents().clearRecents(); },
                            .favoritesTree
                            = [this](startmenu::StartMenuView& owner, QWidget* list) -> QWidget* {
                                return new startmenu::FavoritesTreeView(
                                    *model_, favoritesTreeServices(owner.actions().dismiss), list);
                            },
                            .fillLists =
                                [this](
                                    startmenu::StartMenuListColumn& lists, startmenu::StartMenuView& owner) {
                                    auto running = [this] { return startMenuRunning_.get(); };
                                    startmenu::StartMenuRunningPanel::install(*model_, owner, lists,
                                        { .actions = running,
                                            .fillBulkCloseMenu =
                                                [this](QMenu& bulkMenu, const PidSet& processes) {
                                                    if (taskCommands_)
                                                        addBulkCloseMenu(
                                                            bulkMenu, *taskCommands_, processes, true);
                                                },
                                            .openActivityMonitor =
                                                [this] {
                                                    startMenuPlaces_->openApplication(
                                                        startmenu::PlacesActions::activityMonitorIdentifier);
                                                } });
                                    startmenu::StartMenuRecentRows::install(
                                        *model_, owner, lists.recentRows(), running);
                                } });
                    hostApplicationSearch(menu, listColumn);
                },
            .search = applicationSearch_.get(),
            .placesColumn = [this](startmenu::StartMenuView& menu, QWidget* column) -> QWidget* {
                return new startmenu::StartMenuPlacesColumn(*model_, menu, *startMenuPlaces_, column);
            } };
        return new startmenu::StartMenuView(model, std::move(view),
            { .dismiss = actions.dismiss, .showSettings = actions.showSettings }, parent);
    };
    startMenu_ = std::make_unique<panels::StartMenuPanelController>(*model_, platform_, std::move(services));
}

void Composition::hostApplicationSearch(startmenu::StartMenuView& menu, startmenu::StartMenuListColumn& list)
{
    // The files row stands above the field; the application buttons stand beside it on the start
    // button's side.
    startmenu::ApplicationSearch& search = *applicationSearch_;
    auto* area = list.searchArea().layout();
    area->addWidget(new startmenu::SearchFilesRow(*model_, menu, search, &list.searchArea()));
    auto* row = new QWidget(&list.searchArea());
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(5);
    auto* field = new startmenu::FindAnythingField(*model_, menu, search, row);
    const auto openFolder = [this](const QString& path) {
        if (!QFileInfo::exists(path))
            return false;
        platform_.workspace.openUrl(QUrl::fromLocalFile(path));
        if (tracking_)
            tracking_->periphery().opening.activateFinderSoon();
        return true;
    };
    auto* buttons = new startmenu::StartMenuApplicationButtons(*model_, menu, *appButtons_,
        { .openApplication =
                [this](const QString& path) {
                    if (tracking_)
                        tracking_->periphery().opening.openApplicationAtURL(path, std::nullopt);
                },
            .openMacOSLauncher =
                [this] {
                    if (tracking_)
                        tracking_->periphery().appFolder.openMacOSLauncher();
                },
            .openUserApplicationsFolder =
                [this, openFolder] {
                    if (!openFolder(appButtons_->userApplicationsFolder()))
                        QApplication::beep();
                },
            .openApplicationsFolder =
                [this, openFolder] {
                    for (const auto& folder : appButtons_->builtInFolders())
                        if (folder != appButtons_->userApplicationsFolder() && openFolder(folder))
                            return;
                },
            .icon = [this](const QString& path) {
                return tracking_ ? tracking_->appIcons().applicationIconForURL(path, std::nullopt, std::nullopt)
                                 : QImage();
            } },
        row);
    const bool fieldFirst = startmenu::StartMenuLocation { model_->taskbarLocation() }.startAtRightSide();
    rowLayout->addWidget(fieldFirst ? static_cast<QWidget*>(field) : buttons, fieldFirst ? 1 : 0);
    rowLayout->addWidget(fieldFirst ? static_cast<QWidget*>(buttons) : field, fieldFirst ? 0 : 1);
    area->addWidget(row);
    list.searchResults().layout()->addWidget(
        new startmenu::SearchResultsList(*model_, menu, search, &list.searchResults()));
}

startmenu::FavoritesTreeServices Composition::favoritesTreeServices(std::function<void()> dismiss)
{
    startmenu::FavoritesTreeServices services;
    // Built with the Start Menu, before the components: until they exist the tree is empty.
    services.children = [this] {
        return launchers_ ? launchers_->favorites().sortedChildrenByParent()
                          : startmenu::FavoritesTree::ChildIndex {};
    };
    services.badged = [this](const StartFavorite& favorite) {
        return tracking_ && tracking_->notificationBadges().badgedNames().contains(favorite.name)
            && tracking::showsAttentionIndicator(*model_, favorite.name);
    };
    services.icons.localIcon = [this](const StartFavorite& favorite) -> std::optional<QImage> {
        if (!launchers_)
            return std::nullopt;
        auto& local = launchers_->localIcons();
        const auto key = local.quicklyLaunchItemIdentifier(favorite);
        return key ? local.quicklyLaunchLocalIconImage(*key) : std::nullopt;
    };
    services.icons.quicklyLaunchIcon = [this](const QString& id) -> std::optional<QImage> {
        if (!launchers_)
            return std::nullopt;
        const auto item = launchers_->items().quicklyLaunchItem(id);
        return item ? std::optional(item->icon) : std::nullopt;
    };
    services.icons.applicationIcon = [this](const QString& bundleIdentifier) -> std::optional<QImage> {
        const auto url = platform_.workspace.urlForApplication(bundleIdentifier);
        if (!url || !tracking_)
            return std::nullopt;
        return tracking_->appIcons().applicationIconForURL(*url, bundleIdentifier, std::nullopt);
    };
    services.icons.symbol = [](const QString& symbol) {
        return appearance::Glyphs::image(symbol, 20, appearance::GlyphWeight::Regular, Qt::white, 2.0);
    };
    services.open
        = [this](const StartFavorite& favorite) { launchers_->runner().openStartFavorite(favorite); };
    services.hasFavorite = [this](const QString& id) {
        return std::ranges::any_of(
            model_->startFavorites(), [&](const StartFavorite& f) { return f.id == id; });
    };
    services.moveBefore = [this](const QString& dragged, const QString& before) {
        launchers_->favorites().moveStartFavorite(dragged, before);
    };
    services.moveInto = [this](const QString& dragged, const QString& folder) {
        launchers_->favorites().moveFavorites({ dragged }, folder);
    };
    services.dismiss = std::move(dismiss);
    return services;
}

void Composition::showSettings()
{
    if (startMenu_)
        startMenu_->hideStartMenu();
    if (settingsPanel_)
        settingsPanel_->openSettingsTab();
}

void Composition::showSettingsAt(const QString& key)
{
    taskbar::openSettingsAt(*model_, platform_.scheduler, [this] { showSettings(); }, key);
}

void Composition::closeSettings()
{
    if (settingsPanel_)
        settingsPanel_->hideSettingsPanel();
}

void Composition::toggleStartMenu(QRect anchor)
{
    closeWorkspacePopup();
    // A second click puts the menu away; an auto-hiding bar goes with it, a shown one stays.
    if (startMenu_->isVisible() && model_->speedOverriddenBool(u"autoHide", model_->autoHideEnabled()))
        taskbar_->hideTaskbarPanels();
    else if (startMenu_->isVisible())
        startMenu_->hideStartMenu();
    else
        startMenu_->showStartMenu(anchor);
}

void Composition::hideStartMenu()
{
    startMenu_->hideStartMenu();
}

void Composition::openSwitcher()
{
    switcher_->openSwitcher();
}

void Composition::createSwitcher()
{
    switcher_ = std::make_unique<switcher::PivoSwitcherController>(*model_, platform_, *tracking_,
        *workspaces_, [this](switcher::PivoSwitcherState& state, switcher::SwitcherViewActions& actions) {
            // The program's own icon: its window icon where one is set, else the generic one.
            const QImage ownIcon = tracking_->appIcons().applicationIconForURL(
                QString(), QString::fromLatin1(build::bundleIdentifier), QGuiApplication::windowIcon());
            return std::make_unique<switcher::PivoSwitcherPanel>(
                switcher::PivoSwitcherView::Inputs { *model_, state, *colorPicker_, actions, ownIcon,
                    launchers_->items().pivoSwitcherIconImage(), launchers_->items().showDesktopIconImage(),
                    true, &platform_.scheduler },
                platform_.panelWindows);
        });
}

void Composition::createTaskbarController()
{
    panels::TaskbarPanelController::Actions actions;
    actions.onStart = [this](QRect anchor) { toggleStartMenu(anchor); };
    actions.onStartHover = [this](QRect anchor) {
        if (!startMenu_->isVisible())
            startMenu_->showStartMenu(anchor);
    };
    actions.showSettings = [this] { showSettings(); };
    actions.openPivo = [this] { openSwitcher(); };
    actions.startMenuContainsMouse
        = [this] { return startMenu_->containsPointer(platform_.inputEvents.pointerPosition()); };
    actions.setStartMenuOpacity = [this](double alpha) { startMenu_->setOpacity(alpha); };
    actions.dismissOpenPopups = [this] {
        model_->set(state::taskbarPopupDismissGeneration, model_->taskbarPopupDismissGeneration() + 1);
        model_->set(state::openGroupedLists, StringSet {});
        closeWorkspacePopup();
        if (!model_->settingsImageHoldOpen() && startMenu_->isVisible())
            startMenu_->closeAtOnce();
    };
    actions.closeWorkspacePopup = [this] { closeWorkspacePopup(); };
    // The workspace list keeps an auto-hiding taskbar up while its menu is open or the pointer is on it.
    actions.workspacePopupHoldsPointer = [this] {
        const WorkspacePopupPanelController& popup = taskButtons_->workspacePopup();
        const QWidget* panel = popup.panel();
        return panel && panel->isVisible()
            && (popup.contextMenuIsTracking()
                || panel->geometry().contains(platform_.inputEvents.pointerPosition().toPoint()));
    };
    actions.cancelMagnifiedRocks = [this] { swell_->cancelAllRocks(); };
    actions.setTaskbarHidden = [this](bool hidden) {
        if (modelStarted_)
            workspaces_->setTaskbarHidden(hidden);
        else
            model_->set(state::taskbarIsHidden, hidden);
    };
    taskbar::TaskbarView::RowServices rowServices;
    rowServices.commands = taskCommands_.get();
    rowServices.alerts = &alerts_;
    rowServices.status = statusServices_.get();
    rowServices.swell = swell_.get();
    rowServices.quicklyLaunch = launchers_.get();
    rowServices.requests = this;
    rowServices.displayAwake = displayAwake_.get();
    rowServices.taskEntryWidget = [this](const taskbar::TaskEntrySlot& slot, QWidget* parent) {
        return taskButtons_->taskEntryWidget(slot, parent);
    };
    taskbar_ = std::make_unique<panels::TaskbarPanelController>(
        *model_, platform_, std::move(actions), std::move(rowServices));

    // The armed resize handle reaches every bar, whose row then stops stretching its tabs; so
    // does a drag of a tab, for the rows' ends, edges, reveal area and blank buffer.
    TaskRow& row = taskButtons_->row();
    QObject::connect(&row, &TaskRow::stateChanged, taskbar_.get(), [this, &row] {
        for (std::size_t i = 0; auto* view = taskbar_->taskbarView(i); ++i) {
            view->setArmedResizeID(row.state().armedResizeID);
            view->rowsContext().draggedWindowIDs = row.state().draggedWindowIDs;
            view->setDraggedTaskID(row.state().draggedTaskID);
        }
    });
}

void Composition::closeWorkspacePopup()
{
    taskButtons_->workspacePopup().closePanel();
}

void Composition::revealTaskbar()
{
    taskbar_->showTaskbarPanels();
    taskbar_->holdTaskbarOpenForInteraction();
}

void Composition::quit()
{
    if (terminating_)
        return;
    terminating_ = true;
    stop();
    endApplication_();
}

void Composition::finish()
{
    stop();
}

void Composition::stop()
{
    if (tornDown_ || unregisterLoginMode_)
        return;
    tornDown_ = true;
    terminating_ = true;
    // A wait for another instance to go ends here.
    if (singleInstance_)
        singleInstance_->cancel();
    note("removeObserversAndMonitors");
    if (delegate_)
        delegate_->removeObservers();
    if (tracking_)
        tracking_->applicationObservers().removeAllApplicationObservers();
    note("unregisterHotKeys");
    controlEscapeKeys_.reset();
    note("endDisplayAwakeAssertion");
    if (displayAwake_)
        displayAwake_->end();
    note("stopModel");
    stopComponents();
    note("flushPendingWrites");
    if (model_)
        model_->flushPendingWrites();
}

void Composition::stopComponents()
{
    taskbar_.reset();
    // Before the tracking and workspaces it acts through.
    if (switcher_)
        switcher_->stopSwitcher();
    switcher_.reset();
    startMenu_.reset();
    settingsPanel_.reset();
    // An open workspace list acts through the task commands that go next.
    if (taskButtons_)
        closeWorkspacePopup();
    taskButtons_.reset();
    colorPicker_.reset();
    swellSwitch_.reset();
    swell_.reset();
    startMenuRunning_.reset();
    taskCommands_.reset();
    appColors_.reset();
    appColorsHost_.reset();
    // Stops the workspaces' timers, the delayed refresh and the observers, in that order.
    if (tracking_)
        tracking_->taskbarRefreshes().tearDownModel();
    modelStarted_ = false;
    // Gone while the model they work on still exists.
    preparedImages_.reset();
    launchers_.reset();
    workspaces_.reset();
    statusServices_.reset();
    displayAwake_.reset();
    tracking_.reset();
    closeResults_.reset();
}

} // namespace deze::app

#include "app/views/Composition.h"

#include "BuildConfig.h"
#include "app/AppDelegate.h"
#include "app/AppLog.h"
#include "app/ControlEscapeKeys.h"
#include "app/PackageHandOver.h"
#include "app/Restarter.h"
#include "app/RuntimeIssues.h"
#include "app/SingleInstance.h"
#include "app/VersionCheck.h"
#include "app/views/CompositionParts.h"
#include "appearance/AppearanceDefaults.h"
#include "appearance/CustomIcons.h"
#include "appearance/Glyphs.h"
#include "install/InstallationEnvironment.h"
#include "install/InstalledCopies.h"
#include "install/InstallerPrompts.h"
#include "install/Removals.h"
#include "model/AppModel.h"
#include "packages/QPAKRegistration.h"
#include "panels/PanelsLog.h"
#include "platform/Accessibility.h"
#include "platform/Defaults.h"
#include "platform/InstanceChannel.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "platform/ProcessScheduling.h"
#include "platform/SystemInfo.h"
#include "shell/views/ContentModals.h"
#include "shell/views/FontCacheRelease.h"
#include "startmenu/scripts/views/DezeLocalScriptEditor.h"
#include "taskbar/taskrow/views/WorkspacePopupPanel.h"
#include "tracking/accessibility/ApplicationObservers.h"
#include "tracking/icons/AppIcons.h"
#include "tracking/utilities/SmallRoutines.h"
#include "workspaces/WorkspacesLog.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPixmapCache>
#include <QThread>

#include <cstdlib>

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

Composition::Composition(platform::Platform& platform, shell::Alerts& alerts, shell::TaskbarDialogs& dialogs,
    shell::ContentModals& modals, Options options)
    : platform_(platform),
      alerts_(alerts),
      dialogs_(dialogs),
      modals_(modals),
      commandLine_(std::move(options.commandLine)),
      endApplication_(
          options.endApplication ? std::move(options.endApplication) : std::function<void()>(queueQuit)),
      heavyLoad_(platform.processScheduling),
      restarter_(std::make_unique<Restarter>(platform, static_cast<Restarter::Program&>(*this))),
      runtimeIssues_(std::make_unique<RuntimeIssues>(platform, alerts, *restarter_)),
      singleInstance_(std::make_unique<SingleInstance>(
          SingleInstance::Services { platform, alerts, *restarter_, *this })),
      handoffSystem_(platform, alerts, *this)
{ }

Composition::~Composition()
{
    // The panels show what the workspaces keep current, the workspaces hold on to tracking, and
    // the model's last writes go out as it goes.
    controlEscapeKeys_.reset();
    parts_.reset();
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
    // However the start-up ends, the event loop that may follow is the program's own.
    struct Started {
        bool& started;
        ~Started() { started = true; }
    } started { started_ };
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

    // A copy started by the installer waits for it to exit before its start-up runs.
    note("handleHandoff");
    if (install::DezeInstallationHandoff::handleHandoff(installationEnvironment(), handoffSystem_, [this] {
            if (!terminating_)
                runMainStartUp();
        }))
        return;
    runMainStartUp();
}

install::DezeInstallationHandoff::Environment Composition::installationEnvironment()
{
    // Before the build: the copy's own records.
    handoffCopies_ = std::make_unique<install::InstalledCopies>(
        platform_, ownDefaults(platform_), platform_.processes.ownExecutable());
    return install::currentInstallationEnvironment(platform_, *handoffCopies_, commandLine_.arguments);
}

void Composition::runMainStartUp()
{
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
    model_->saveAllSettingsSoon();

    note("registerNotificationObservers");
    delegate_ = std::make_unique<AppDelegate>(*model_,
        AppDelegate::Services { platform_, alerts_, *this, *restarter_, *runtimeIssues_,
            [&modals = modals_] { modals.closeAll(); } });

    note("build");
    build();
    CompositionParts& parts = *parts_;
    note("installToApplications");
    if (!parts.install.installToApplications.installToApplications())
        return; // handing over to the installed copy, or quitting
    note("noteLoginItem");
    parts.install.installationDecision.noteLoginItem();
    note("checkInstallationState");
    parts.install.installationDecision.runInstallationSteps([this](bool goOn) {
        if (goOn && !terminating_)
            finishStartUp();
    });
}

void Composition::finishStartUp()
{
    CompositionParts& parts = *parts_;
    note("registerInstalledCopyWithLaunchServices");
    parts.install.installedCopies.registerInstalledCopyWithLaunchServices();
    note("registerPackageType");
    parts.install.installationDecision.registerPackageTypeWhenChosen();
    note("rememberOriginalDockPosition");
    // Before anything moves the Dock.
    parts.install.dockSettings.rememberOriginalDockPosition();
    note("applyInstallationPreset");
    parts.install.installationDecision.applyChosenPresetAfterFreshInstall();
    note("storeDockRestartSetting");
    parts.install.installationDecision.storeDockRestartChoice();
    // From here on the help opens in the Settings window's Help tab, no longer in a panel.
    note("registerSettingsModel");
    parts.views.launchList.state().modelRegistered();
    // The custom icons live with the application icons they replace, so they load once those exist.
    note("loadCustomIcons");
    // What an interrupted pack operation left goes first: a moved-aside only copy goes home.
    parts.packages.iconPacks.cleanUpWorkFolders();
    parts.core.tracking.appIcons().customIcons().loadCustomAppIconsInBackground();
    // The symbol font is registered before the bar measures its first text: registering a font
    // empties Qt's font cache, and each font matched before it would be matched again.
    (void)appearance::Glyphs::fontAvailable();
    note("rebuildTaskbarPanels");
    parts.panels.taskbar.rebuildTaskbarPanels();
    note("startModelObservers");
    parts.desktop.workspaces.startModelObservers();
    parts.panels.taskbarPeers.modelObserversStarted();
    note("startSwitcher");
    parts.panels.switcher.startSwitcher();
    // From here the permission window may open; a request that came earlier (the model start's
    // pending set-up among them) is replayed once, with its reset wish.
    model_->set(state::permissionStartupReady, true);
    if (model_->permissionSetupWaitingForStartup()) {
        const bool reset = model_->permissionResetWaitingForStartup();
        model_->set(state::permissionSetupWaitingForStartup, false);
        model_->set(state::permissionResetWaitingForStartup, false);
        parts.core.tracking.showPermissionSetup(reset);
    }
    // Package files of the command line, then those a second instance hands over.
    note("importPackageFiles");
    QObject::connect(&platform_.instanceChannel, &platform::InstanceChannel::packagesReceived,
        &parts.panels.packageFiles, &PackageFileImports::importPackageFiles);
    parts.panels.packageFiles.importPackageFiles(commandLine_.packagePaths);
    // An import waits for its questions and its work while the event loop turns: a quit heard
    // meanwhile has taken everything down, and the start-up goes no further.
    if (terminating_)
        return;
    note("registerGlobalHotKeys");
    controlEscapeKeys_ = std::make_unique<ControlEscapeKeys>(*model_, platform_, alerts_, parts.panels);
    note("reportPendingRuntimeIssue");
    runtimeIssues_->reportPendingIssueAtStartup();
    // Once the program is set up: the questions that follow an installation.
    note("queueInstallationCompletion");
    installationCompletion_ = platform_.scheduler.singleShot(platform::Duration::zero(), [this] {
        if (parts_ && !terminating_) {
            note("completeInstallation");
            parts_->install.installationDecision.completeStartUp();
        }
    });
    // What the start-up read and drew only once (entries, themes, full-size images) goes back to
    // the system; the allocator would keep it for later. Qt's pixmap cache holds by then the
    // program's icon drawn at four sizes for the windows made so far (85 kB), which only a new
    // window reads again, and would let it go only minutes later. Qt's font cache holds an engine
    // for every size and weight measured or drawn so far, each with its own copy of the face's
    // shaping tables, until they pass 4 MB: the symbols' engines (about 60 kB each) served only
    // their outlines, which are kept; the fonts the bar still shows load theirs again when they
    // next paint. The code only the start ran goes as well.
    startUpHeapRelease_ = platform_.scheduler.singleShot(
        platform::seconds(startUpHeapReleaseSeconds), [this] { releaseIdleMemory(); });
    model_->onChange(state::runningApps, model_.get(), [this] {
        if (terminating_ || !releasedAtWindows_
            || std::abs(model_->runningApps().size() - *releasedAtWindows_) < restReleaseWindows)
            return;
        // Each change puts it off: a burst is over once the list has rested.
        restRelease_ = platform_.scheduler.singleShot(
            platform::seconds(restReleaseSeconds), [this] { releaseIdleMemory(); });
    });
}

void Composition::releaseIdleMemory()
{
    QPixmapCache::clear();
    shell::releaseFontCache();
    platform_.processScheduling.releaseFreedMemory();
    platform_.processScheduling.releaseStartUpCode();
    releasedAtWindows_ = model_->runningApps().size();
}

void Composition::build()
{
    parts_ = std::make_unique<CompositionParts>(CompositionInputs { .model = *model_,
        .platform = platform_,
        .alerts = alerts_,
        .dialogs = dialogs_,
        .modals = modals_,
        .requests = *this,
        .runtimeIssues = *runtimeIssues_,
        .commandLine = commandLine_,
        .singleInstance = *singleInstance_,
        .heavyLoad = heavyLoad_ });
}

void Composition::unregisterLoginItemAndEnd()
{
    unregisterLoginMode_ = true;
    note("unregisterLoginItem");
    // Off through the installed-copy records, so the registered copy's path goes with the item.
    install::InstalledCopies copies(platform_, ownDefaults(platform_), platform_.processes.ownExecutable());
    if (!copies.setOpenAtLogin(false))
        qCWarning(lcApp) << "login item not removed";
    else
        qCInfo(lcApp) << "login item removed";
    note("resetAutomationGrants");
    install::Removals(platform_, ownDefaults(platform_), copies, alerts_).resetAutomationGrants();
    note("removeQPAKHandlerRecords");
    packages::QPAKRegistration(
        platform_.fileTypes, platform_.paths, alerts_, QString::fromLatin1(build::bundleIdentifier))
        .removeQPAKHandlerRecords();
    note("endApplication");
    terminating_ = true;
    endApplication_();
}

void Composition::saveStateForRestart()
{
    // A restart asked for before the model exists has nothing to keep; before the build, the
    // settings alone.
    if (!model_)
        return;
    model_->saveAllSettings();
    model_->flushPendingWrites();
    if (parts_)
        parts_->desktop.workspaces.saveRestartWorkspaceBackup();
}

void Composition::showSettingsTab(shell::LaunchListTab tab, const std::optional<QString>& key)
{
    CompositionParts& parts = *parts_;
    parts.panels.startMenu.hideStartMenu();
    if (tab == shell::LaunchListTab::appIcons && key) {
        parts.views.launchList.requestAppIconsFocus(*key);
        return;
    }
    // The tool checks are read again whenever the tab is asked for.
    if (tab == shell::LaunchListTab::homebrew)
        parts.packages.homebrew.raiseStatusRevision();
    parts.views.launchList.state().selectTab(tab);
    if (key)
        parts.settingsWindow.settingsPanel.openSettingsAt(*key);
    else
        parts.settingsWindow.settingsPanel.openSettingsPanel();
}

void Composition::checkForUpdates()
{
    parts_->install.updateCheck.checkForUpdates();
}

void Composition::showSettingsWindow()
{
    parts_->settingsWindow.settingsPanel.openSettingsPanel();
}

bool Composition::toggleSettingsFromTaskbar()
{
    return parts_->settingsWindow.settingsPanel.toggleSettingsPanelFromTaskbar();
}

void Composition::openHelp(const std::optional<QString>& anchor)
{
    parts_->views.help.openHelp(anchor);
}

void Composition::closeSettings()
{
    parts_->settingsWindow.settingsPanel.hideSettingsPanel();
}

void Composition::toggleStartMenu(QRect anchor)
{
    CompositionParts& parts = *parts_;
    parts.views.taskButtons.workspacePopup().closePanel();
    if (parts.panels.startMenu.toggleStartMenu(anchor))
        parts.panels.taskbar.hideTaskbarPanels();
}

void Composition::hideStartMenu()
{
    parts_->panels.startMenu.hideStartMenu();
}

void Composition::openSwitcher()
{
    parts_->panels.switcher.openSwitcher();
}

void Composition::openNewScriptEditor(std::function<void(const QString& path)> added)
{
    if (parts_)
        startmenu::DezeLocalScriptEditor::present(modals_, parts_->desktop.localScripts, std::move(added));
}

void Composition::openCustomLauncherWindow()
{
    if (parts_)
        parts_->views.customLauncherWindow.openCustomLauncherWindow();
}

void Composition::quit()
{
    if (terminating_)
        return;
    terminating_ = true;
    // Heard inside a loop of its own (a question, the wait for an import's work), a part of the
    // program is still on the stack below: the parts go once every loop has ended (finish), not
    // from under it. Before start() returns, any loop that runs is such a one.
    const int ownLoops = started_ ? 1 : 0;
    if (QThread::currentThread()->loopLevel() > ownLoops) {
        if (parts_)
            parts_->panels.packageFiles.stop();
        endApplication_();
        return;
    }
    stop();
    endApplication_();
}

void Composition::relaunchProgram()
{
    restarter_->relaunch(alerts_);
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
    singleInstance_->cancel();
    // A quit before the build walks the same steps; only what the start-up made is taken down.
    note("removeObserversAndMonitors");
    if (delegate_)
        delegate_->removeObservers();
    if (parts_)
        parts_->core.tracking.applicationObservers().removeAllApplicationObservers();
    note("unregisterHotKeys");
    controlEscapeKeys_.reset();
    note("endDisplayAwakeAssertion");
    if (parts_)
        parts_->desktop.displayAwake.end();
    note("stopModel");
    parts_.reset();
    note("flushPendingWrites");
    if (model_)
        model_->flushPendingWrites();
}

} // namespace deze::app

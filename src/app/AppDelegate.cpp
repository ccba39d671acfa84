#include "app/AppDelegate.h"

#include "BuildConfig.h"
#include "shell/Alerts.h"
#include "app/PackageHandOver.h"
#include "app/Restarter.h"
#include "app/RuntimeIssues.h"
#include "app/VersionCheck.h"
#include "model/AppModel.h"
#include "platform/Defaults.h"
#include "platform/InstanceChannel.h"
#include "platform/LoginItems.h"
#include "platform/Processes.h"
#include "platform/Scheduler.h"

#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcDelegate, "deze.app")

namespace deze::app {

using namespace Qt::Literals::StringLiterals;

namespace {
const QString settingsIssueTitle = u"Deze Settings Issue"_s;
}

QStringList splitCommandLine(const QString& command)
{
    QStringList parts;
    QString current;
    bool quoted = false;
    bool inPart = false;
    for (const QChar c : command) {
        if (c == u'"') {
            quoted = !quoted;
            inPart = true;
        } else if (c.isSpace() && !quoted) {
            if (inPart)
                parts.append(std::exchange(current, {}));
            inPart = false;
        } else {
            current += c;
            inPart = true;
        }
    }
    if (inPart)
        parts.append(current);
    return parts;
}

AppDelegate::AppDelegate(Parts parts, CommandLine commandLine, QObject* parent)
    : QObject(parent),
      platform_(parts.platform),
      alerts_(parts.alerts),
      steps_(parts.steps),
      targets_(parts.targets),
      restarter_(parts.restarter),
      runtimeIssues_(parts.runtimeIssues),
      endApplication_(std::move(parts.endApplication)),
      closeContentPanels_(std::move(parts.closeContentPanels)),
      commandLine_(std::move(commandLine)),
      heavyLoad_(parts.platform.processScheduling)
{ }

AppDelegate::~AppDelegate()
{
    for (const auto& connection : observers_)
        disconnect(connection);
}

void AppDelegate::note(const char* step)
{
    trace_.append(QString::fromLatin1(step));
    qCDebug(lcDelegate, "launch step: %s", step);
}

void AppDelegate::applicationWillFinishLaunching()
{
    // The toolkit's tool-tip delay stays as it is: no other delay is asked for.
    note("setToolTipDelay");
    note("setAccessibilityMessagingTimeout");
    steps_.setAccessibilityMessagingTimeout(1.0);
    note("applyHeavyLoadProcessSettings");
    heavyLoad_.applyHeavyLoadProcessSettings(
        platform_.defaults.domain(QString::fromLatin1(build::bundleIdentifier)));

    if (!commandLine_.unregisterLogin)
        return;
    unregisterLoginMode_ = true;
    note("unregisterLoginItem");
    if (auto removed = platform_.loginItems.unregisterProgram(); !removed)
        qCWarning(lcDelegate).noquote() << "login item not removed:" << platform::message(removed.error());
    else
        qCInfo(lcDelegate) << "login item removed";
    note("resetAutomationGrants");
    steps_.resetAutomationGrants();
    note("endApplication");
    terminating_ = true;
    if (endApplication_)
        endApplication_();
}

void AppDelegate::applicationDidFinishLaunching()
{
    if (unregisterLoginMode_)
        return;
    note("createModel");
    model_ = std::make_unique<AppModel>(platform_);
    for (const QString& issue : model_->takeStartupIssues())
        runtimeIssues_.recordRuntimeIssue(settingsIssueTitle, issue, false, true);

    note("handleInstallationHandoff");
    QPointer<AppDelegate> self(this);
    const bool handingOver = steps_.handleInstallationHandoff([self] {
        if (self)
            self->mainStartUp();
    });
    if (!handingOver)
        mainStartUp();
}

void AppDelegate::mainStartUp()
{
    if (terminating_)
        return;
    AppModel& model = *model_;

    note("versionCheck");
    runVersionCheck(platform_.systemInfo, alerts_, build::platformMajorVersion);
    // An X11 program has no dock icon or menu bar to give up: its windows are marked as panels
    // when they show.
    note("accessoryActivationPolicy");

    note("packageHandOver");
    switch (handOverPackages(platform_.instanceChannel, commandLine_.packagePaths)) {
    case PackageHandOverOutcome::HandedOver:
        qCInfo(lcDelegate) << "package files handed to the running instance";
        terminate();
        return;
    case PackageHandOverOutcome::NoRunningInstance:
    case PackageHandOverOutcome::Failed:
        queuedPackages_ = platform::handOverablePackagePaths(commandLine_.packagePaths);
        break;
    case PackageHandOverOutcome::NothingToHandOver:
        break;
    }

    // Read before the single-instance check takes it, to space automatic restarts.
    runtimeIssues_.noteStartedAfterRestart(
        platform_.defaults.domain(QString::fromLatin1(build::bundleIdentifier))
            .doubleValue(Restarter::restartTimestampKey));
    note("ensureSingleInstance");
    if (!steps_.ensureSingleInstance()) {
        terminate();
        return;
    }
    note("installToApplications");
    if (!steps_.installToApplications(model)) {
        terminate();
        return;
    }
    note("noteLoginItem");
    loginItemWasEnabled_ = platform_.loginItems.isRegistered();

    note("seedAppearanceDefaults");
    steps_.seedAppearanceDefaults(model);
    note("loadCustomIcons");
    steps_.loadCustomIcons(model);
    note("saveAllSettings");
    model.saveAllSettings();

    note("checkInstallationState");
    const InstallationOutcome outcome = steps_.checkInstallationState(model);
    note("registerInstalledCopyWithLaunchServices");
    steps_.registerInstalledCopyWithLaunchServices();
    note("registerPackageType");
    steps_.registerPackageType();
    // No macOS Dock here: nothing to remember or restart.
    note("rememberOriginalDockPosition");
    note("applyInstallationPreset");
    steps_.applyInstallationPreset(model);
    note("restartDockOnStartup");
    if (model.restartDockOnStartup())
        qCDebug(lcDelegate) << "restartDockOnStartup: this desktop has no Dock to restart";

    note("registerNotificationObservers");
    registerNotificationObservers();

    note("setToolsWindowModel");
    steps_.setToolsWindowModel(model);
    note("createSettingsPanel");
    steps_.createSettingsPanel(model, [self = QPointer<AppDelegate>(this)] {
        if (self)
            self->openCustomLaunchers();
    });
    note("createStartMenuPanel");
    steps_.createStartMenuPanel(model, [self = QPointer<AppDelegate>(this)] {
        if (self)
            self->showSettings();
    });
    note("createSwitcher");
    steps_.createSwitcher(model);
    note("createTaskbarController");
    steps_.createTaskbarController(model, taskbarActions());
    note("installModelHandlers");
    installModelHandlers();

    note("importQueuedPackages");
    if (!queuedPackages_.isEmpty()) {
        steps_.importPackages(std::exchange(queuedPackages_, {}));
        steps_.reopenSettingsPanel();
    }
    note("installEscapeKeyMonitors");
    steps_.installEscapeKeyMonitors();
    note("rebuildTaskbarPanels");
    steps_.rebuildTaskbarPanels();
    note("startModelObservers");
    steps_.startModelObservers(model);
    note("startSwitcher");
    steps_.startSwitcher();
    note("registerGlobalHotKeys");
    registerGlobalHotKeys();
    observers_.push_back(model.onChange(setting::controlEscapeHotKeysEnabled, this, [this] {
        if (!terminating_)
            registerGlobalHotKeys();
    }));
    note("reportPendingRuntimeIssue");
    runtimeIssues_.reportPendingIssueAtStartup();

    note("queueDeferredCompletion");
    platform_.scheduler.post([self = QPointer<AppDelegate>(this), outcome] {
        if (self)
            self->finishInstallationSteps(outcome);
    });
}

void AppDelegate::registerNotificationObservers()
{
    NotificationCenter& center = model_->notificationCenter();
    auto& scheduler = platform_.scheduler;
    // Both answers run on a later turn, never inside the poster's work.
    observers_.push_back(center.observe(notification::manualRestartRequested, this, [this, &scheduler] {
        scheduler.post([self = QPointer<AppDelegate>(this)] {
            if (self)
                self->answerManualRestartRequest();
        });
    }));
    observers_.push_back(
        center.observe(notification::accessibilityGrantedRestartRequested, this, [this, &scheduler] {
            scheduler.post([self = QPointer<AppDelegate>(this)] {
                if (self)
                    self->offerRestartAfterAccessibilityGrant();
            });
        }));
    observers_.push_back(connect(&runtimeIssues_, &RuntimeIssues::runtimeIssueRecorded, this,
        [&center] { center.post(notification::runtimeIssueRecorded); }));
    observers_.push_back(connect(model_.get(), &AppModel::runtimeIssue, this, [this](const QString& message) {
        runtimeIssues_.recordRuntimeIssue(settingsIssueTitle, message, false, true);
    }));

    // Package files and quit requests from later instances.
    auto& channel = platform_.instanceChannel;
    if (auto primary = channel.becomePrimary(); !primary)
        qCWarning(lcDelegate).noquote() << "no hand-over channel:" << platform::message(primary.error());
    observers_.push_back(connect(&channel, &platform::InstanceChannel::packagesReceived, this,
        [this](const QStringList& paths) { steps_.importPackages(paths); }));
    observers_.push_back(
        connect(&channel, &platform::InstanceChannel::quitRequested, this, [this] { terminate(); }));
}

void AppDelegate::installModelHandlers()
{
    QPointer<AppDelegate> self(this);
    model_->openPivoHandler = [self] {
        if (self)
            self->openPivo();
    };
    model_->openCustomLaunchersHandler = [self] {
        if (self)
            self->openCustomLaunchers();
    };
    model_->runningApplicationsOptionsHandler = [self] {
        if (self)
            self->showRunningApplicationsOptions();
    };
}

TaskbarControllerActions AppDelegate::taskbarActions()
{
    QPointer<AppDelegate> self(this);
    TaskbarControllerActions actions;
    actions.onStart = [self](QRect frame) {
        if (self)
            self->onStart(frame);
    };
    actions.onStartHover = [self](QRect frame) {
        if (self)
            self->onStartHover(frame);
    };
    actions.showSettings = [self] {
        if (self)
            self->showSettings();
    };
    actions.openPivo = [self] {
        if (self)
            self->openPivo();
    };
    actions.startMenuContainsMouse = [self] { return self && self->startMenuContainsMouse(); };
    actions.setStartMenuOpacity = [self](double opacity) {
        if (self)
            self->setStartMenuOpacity(opacity);
    };
    actions.dismissOpenPopups = [self] {
        if (self)
            self->dismissOpenPopups();
    };
    return actions;
}

void AppDelegate::registerGlobalHotKeys()
{
    if (!model_ || !model_->controlEscapeHotKeysEnabled()) {
        unregisterGlobalHotKeys();
        return;
    }
    auto registerKey = [this](std::optional<platform::HotKeyId>& slot, platform::KeyCombination combination,
                           ControlEscapeKey key) {
        if (slot)
            return;
        auto id = platform_.hotKeys.registerHotKey(combination, [self = QPointer<AppDelegate>(this), key] {
            if (self)
                self->performControlEscapeHotKey(key);
        });
        if (id)
            slot = *id;
        else
            qCWarning(lcDelegate).noquote()
                << platform::describe(combination) << "not registered:" << platform::message(id.error());
    };
    registerKey(controlEscape_, { Qt::Key_Escape, Qt::ControlModifier }, ControlEscapeKey::ControlEscape);
    registerKey(controlShiftEscape_, { Qt::Key_Escape, Qt::ControlModifier | Qt::ShiftModifier },
        ControlEscapeKey::ControlShiftEscape);
}

void AppDelegate::unregisterGlobalHotKeys()
{
    for (auto* slot : { &controlEscape_, &controlShiftEscape_ }) {
        if (*slot)
            platform_.hotKeys.unregisterHotKey(**slot);
        slot->reset();
    }
}

void AppDelegate::performControlEscapeHotKey(ControlEscapeKey key)
{
    if (key == ControlEscapeKey::ControlShiftEscape) {
        qCInfo(lcDelegate) << "Control+Shift+Escape: system monitor";
        openSystemMonitor();
        return;
    }
    if (targets_.isSwitcherVisible()) {
        qCInfo(lcDelegate) << "Control+Escape: dismiss the switcher";
        targets_.dismissSwitcher();
        return;
    }
    performControlEscapeAction();
}

void AppDelegate::performControlEscapeAction()
{
    if (!model_)
        return;
    const QString actions = model_->controlEscapeActions();
    qCInfo(lcDelegate).noquote() << "Control+Escape:" << actions;
    bool taskbar = true;
    bool startMenu = true;
    bool dock = false;
    if (actions == "Taskbar + Menu + Dock"_L1) {
        dock = true;
    } else if (actions == "Deze Taskbar Only"_L1) {
        startMenu = false;
    } else if (actions == "MacOS Dock Only"_L1) {
        taskbar = startMenu = false;
        dock = true;
    } else if (actions == "Taskbar + Dock Only"_L1) {
        startMenu = false;
        dock = true;
    }
    std::optional<QRect> frame;
    if (taskbar) {
        frame = targets_.showTaskbarPanels();
        targets_.holdTaskbarOpenForInteraction();
    }
    if (startMenu)
        targets_.showStartMenu(std::nullopt);
    if (dock)
        qCInfo(lcDelegate) << "Control+Escape: this desktop has no Dock to show";
}

void AppDelegate::openSystemMonitor()
{
    const QStringList commands = model_ ? model_->systemMonitorCommands() : QStringList();
    for (const QString& command : commands) {
        QStringList parts = splitCommandLine(command);
        if (parts.isEmpty())
            continue;
        const QString program = parts.takeFirst();
        if (platform_.processes.startDetached(program, parts))
            return;
        qCDebug(lcDelegate).noquote() << "system monitor" << program << "did not start";
    }
    shell::Alert alert;
    alert.style = shell::AlertStyle::Warning;
    alert.messageText = u"Unable to Open a System Monitor"_s;
    alert.informativeText = commands.isEmpty()
        ? u"No system monitor is set."_s
        : u"None of these programs could be started: "_s + commands.join(u", "_s) + u'.';
    alert.buttons = { u"OK"_s };
    alerts_.presentTaskbarAlert(alert, 0.5);
}

void AppDelegate::openPivo()
{
    targets_.openSwitcher();
}

void AppDelegate::openCustomLaunchers()
{
    targets_.openCustomLauncherWindow();
}

void AppDelegate::showSettings()
{
    targets_.showSettings();
}

bool AppDelegate::startMenuContainsMouse()
{
    return targets_.startMenuContainsMouse();
}

void AppDelegate::setStartMenuOpacity(double opacity)
{
    targets_.setStartMenuOpacity(opacity);
}

void AppDelegate::onStart(QRect startButtonFrame)
{
    targets_.closeWorkspacePopup();
    if (targets_.isStartMenuVisible())
        targets_.hideTaskbarPanels();
    else
        targets_.showStartMenu(startButtonFrame);
}

void AppDelegate::onStartHover(QRect startButtonFrame)
{
    if (!targets_.isStartMenuVisible())
        targets_.showStartMenu(startButtonFrame);
}

void AppDelegate::dismissOpenPopups()
{
    if (!model_)
        return;
    model_->set(state::taskbarPopupDismissGeneration, model_->taskbarPopupDismissGeneration() + 1);
    model_->set(state::openGroupedLists, StringSet());
    targets_.closeWorkspacePopup();
    if (!model_->settingsImageHoldOpen() && targets_.isStartMenuVisible())
        targets_.hideStartMenuAtOnce();
}

void AppDelegate::showRunningApplicationsOptions()
{
    if (targets_.isSwitcherVisible())
        targets_.dismissSwitcher();
    targets_.showTaskbarPanels();
    targets_.showStartMenu(std::nullopt);
    platform_.scheduler.singleShot(
        platform::seconds(runningApplicationsOptionsDelaySeconds), [self = QPointer<AppDelegate>(this)] {
            if (self)
                self->postNotification(notification::showRunningApplicationsOptions);
        });
}

void AppDelegate::offerRestartAfterAccessibilityGrant()
{
    restarter_.askToRestart(alerts_);
}

void AppDelegate::answerManualRestartRequest()
{
    targets_.hideSettingsWindow();
    if (closeContentPanels_)
        closeContentPanels_();
    restarter_.askToRestart(alerts_);
}

bool AppDelegate::setOpenAtLogin(bool enabled)
{
    auto done = enabled ? platform_.loginItems.registerProgram() : platform_.loginItems.unregisterProgram();
    if (!done)
        qCWarning(lcDelegate).noquote() << "open at login:" << platform::message(done.error());
    return done.has_value();
}

void AppDelegate::showOpenAtLoginFailure()
{
    shell::Alert alert;
    alert.style = shell::AlertStyle::Warning;
    alert.messageText = u"Open at Login could not be enabled."_s;
    alert.informativeText = u"Deze will continue normally. You can try again from Deze Settings."_s;
    alert.buttons = { u"OK"_s };
    alerts_.presentTaskbarAlert(alert, 0.5);
}

void AppDelegate::postNotification(const QString& name)
{
    if (model_)
        model_->notificationCenter().post(name);
}

void AppDelegate::finishInstallationSteps(InstallationOutcome outcome)
{
    if (terminating_)
        return;
    note("finishInstallationSteps");
    if (outcome == InstallationOutcome::FreshInstall) {
        shell::Alert ask;
        ask.style = shell::AlertStyle::Informational;
        ask.messageText = u"Open Deze at Login?"_s;
        ask.buttons = { u"Enable"_s, u"Not Now"_s };
        if (alerts_.confirm(ask, 0.5)) {
            if (!setOpenAtLogin(true))
                showOpenAtLoginFailure();
        } else {
            setOpenAtLogin(false);
        }
        if (model_)
            steps_.applyInstallerDemoPresetIfWanted(*model_);
    } else if (outcome == InstallationOutcome::InPlaceUpgrade && loginItemWasEnabled_) {
        if (!steps_.refreshOpenAtLoginRegistration())
            showOpenAtLoginFailure();
    }
}

AppDelegate::TerminateReply AppDelegate::applicationShouldTerminate()
{
    return TerminateReply::Now;
}

void AppDelegate::terminate()
{
    if (terminating_)
        return;
    if (applicationShouldTerminate() != TerminateReply::Now)
        return;
    terminating_ = true;
    applicationWillTerminate();
    if (endApplication_)
        endApplication_();
}

void AppDelegate::applicationWillTerminate()
{
    if (tornDown_ || unregisterLoginMode_)
        return;
    tornDown_ = true;
    terminating_ = true;
    note("endDisplayAwakeAssertion");
    steps_.endDisplayAwakeAssertion();
    note("removeObserversAndMonitors");
    for (const auto& connection : std::exchange(observers_, {}))
        disconnect(connection);
    if (platform_.instanceChannel.isPrimary())
        platform_.instanceChannel.resign();
    steps_.removeObserversAndMonitors();
    note("unregisterHotKeys");
    unregisterGlobalHotKeys();
    note("stopSwitcher");
    steps_.stopSwitcher();
    note("stopModel");
    steps_.stopModel();
    note("flushPendingWrites");
    if (model_)
        model_->flushPendingWrites();
}

} // namespace deze::app

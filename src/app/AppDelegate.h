#pragma once

#include "app/CommandLine.h"
#include "app/HeavyLoadProcess.h"
#include "app/LaunchSteps.h"
#include "platform/HotKeys.h"
#include "platform/Platform.h"

#include <QMetaObject>
#include <QObject>
#include <QRect>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace deze {
class AppModel;
}

namespace deze::shell {
class Alerts;
}

namespace deze::app {

class Restarter;
class RuntimeIssues;

// The program's own two hot keys.
enum class ControlEscapeKey {
    ControlEscape = 1, // the taskbar, the Start Menu or the Dock, as set
    ControlShiftEscape = 2, // the system monitor
};

// The application delegate: the launch order, the program's own hot keys, the actions it hands
// to the panels and the model, and the quit path. Main thread only.
class AppDelegate final : public QObject {
    Q_OBJECT
public:
    struct Parts {
        platform::Platform& platform;
        shell::Alerts& alerts;
        LaunchSteps& steps;
        ControllerTargets& targets;
        Restarter& restarter;
        RuntimeIssues& runtimeIssues;
        // Ends the event loop (the application object's own termination).
        std::function<void()> endApplication;
        // Closes every open content modal (before the restart question).
        std::function<void()> closeContentPanels;
    };

    enum class TerminateReply { Now, Cancel };

    AppDelegate(Parts parts, CommandLine commandLine, QObject* parent = nullptr);
    ~AppDelegate() override;

    // Before launch finishes: scheduling, and the --unreglogin mode (removes the login item and
    // ends the program).
    void applicationWillFinishLaunching();
    // Creates the model and runs the start-up; nothing in the --unreglogin mode.
    void applicationDidFinishLaunching();

    TerminateReply applicationShouldTerminate();
    // The ordinary quit path: asks, tears down once, ends the event loop.
    void terminate();
    // The teardown, in order; runs once (also when the event loop ended some other way).
    void applicationWillTerminate();

    bool commandLineUnregisterLoginMode() const { return unregisterLoginMode_; }
    AppModel* model() const { return model_.get(); }
    HeavyLoadProcess& heavyLoadProcess() { return heavyLoad_; }
    // The steps run so far, the delegate's own and the hooked ones, by name.
    const QStringList& launchTrace() const { return trace_; }

    // Registers Control+Escape and Control+Shift+Escape while `controlEscapeHotKeysEnabled`,
    // otherwise unregisters them. A failed registration is tried again at the next call.
    void registerGlobalHotKeys();
    bool controlEscapeHotKeysRegistered() const { return controlEscape_ || controlShiftEscape_; }
    void performControlEscapeHotKey(ControlEscapeKey key);
    void performControlEscapeAction();
    // Control+Shift+Escape: the first system monitor of `systemMonitorCommands` that starts.
    void openSystemMonitor();

    // The taskbar controller's closures and the model's handlers.
    void openPivo();
    void openCustomLaunchers();
    void showSettings();
    bool startMenuContainsMouse();
    void setStartMenuOpacity(double opacity);
    void onStart(QRect startButtonFrame);
    void onStartHover(QRect startButtonFrame);
    void dismissOpenPopups();
    // The model's running-applications options handler.
    void showRunningApplicationsOptions();

    void offerRestartAfterAccessibilityGrant();
    void answerManualRestartRequest();

    // The login item: registered or removed; false when that failed.
    bool setOpenAtLogin(bool enabled);
    // The start-up's deferred completion, queued once the start-up is done.
    void finishInstallationSteps(InstallationOutcome outcome);

    static constexpr double runningApplicationsOptionsDelaySeconds = 0.3;

private:
    void mainStartUp();
    void note(const char* step);
    void registerNotificationObservers();
    void installModelHandlers();
    TaskbarControllerActions taskbarActions();
    void unregisterGlobalHotKeys();
    void showOpenAtLoginFailure();
    void postNotification(const QString& name);

    platform::Platform& platform_;
    shell::Alerts& alerts_;
    LaunchSteps& steps_;
    ControllerTargets& targets_;
    Restarter& restarter_;
    RuntimeIssues& runtimeIssues_;
    std::function<void()> endApplication_;
    std::function<void()> closeContentPanels_;
    CommandLine commandLine_;
    HeavyLoadProcess heavyLoad_;
    std::unique_ptr<AppModel> model_;

    bool unregisterLoginMode_ = false;
    bool terminating_ = false;
    bool tornDown_ = false;
    bool loginItemWasEnabled_ = false;
    QStringList queuedPackages_;
    QStringList trace_;
    std::optional<platform::HotKeyId> controlEscape_;
    std::optional<platform::HotKeyId> controlShiftEscape_;
    std::vector<QMetaObject::Connection> observers_;
};

// A command line of the system monitor setting as a program and its arguments: split at blanks,
// double quotes keep blanks together. No shell is involved.
QStringList splitCommandLine(const QString& command);

} // namespace deze::app

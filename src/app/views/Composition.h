#pragma once

#include "app/CommandLine.h"
#include "app/HeavyLoadProcess.h"
#include "app/Restarter.h"
#include "install/InstallationEnvironment.h"
#include "platform/Scheduler.h"
#include "shell/Requests.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace deze {
class AppModel;
}
namespace deze::platform {
struct Platform;
}
namespace deze::shell {
class Alerts;
class TaskbarDialogs;
class ContentModals;
} // namespace deze::shell

namespace deze::install {
class InstalledCopies;
}

namespace deze::app {

class AppDelegate;
class ControlEscapeKeys;
class RuntimeIssues;
class SingleInstance;
struct CompositionParts;

// The program: at start it runs the launch steps in their order. It builds the model, and once
// the single-instance check lets the start-up go on it builds every component and view in one
// step (`CompositionParts`, bottom-up), then starts them; at quit it takes them down in reverse.
// Carries out the requests that cross subsystems. Main thread only.
class Composition final : public shell::Requests, private Restarter::Program {
public:
    struct Options {
        CommandLine commandLine;
        // Ends the event loop; by default a quit queued for the running (or next) loop.
        std::function<void()> endApplication;
    };

    // When what the start-up freed goes back to the system: after its first refreshes have
    // settled, and after the pictures kept only for the first moments (the top strip's goes 2 to
    // 4 s after its last repaint) have gone too.
    static constexpr double startUpHeapReleaseSeconds = 6.0;
    // The same again once the window list has rested that long after it grew or shrank by this
    // many windows since the last time: opening or closing them brought back the code that
    // tracks and lays them out and the faces their titles were measured in, each used again only
    // by the next change.
    static constexpr double restReleaseSeconds = 6.0;
    static constexpr qsizetype restReleaseWindows = 20;

    Composition(platform::Platform& platform, shell::Alerts& alerts, shell::TaskbarDialogs& dialogs,
        shell::ContentModals& modals, Options options);
    ~Composition() override;
    Composition(const Composition&) = delete;
    Composition& operator=(const Composition&) = delete;

    // Before launch finishes: scheduling, and the --unreglogin mode (removes the login item and
    // ends the program). Then the start-up proper, unless a step ends the program early.
    void start();
    void showSettingsTab(shell::LaunchListTab tab, const std::optional<QString>& key = std::nullopt) override;
    void closeSettings() override;
    void showSettingsWindow() override;
    bool toggleSettingsFromTaskbar() override;
    void openHelp(const std::optional<QString>& anchor) override;
    void toggleStartMenu(QRect anchor) override;
    void hideStartMenu() override;
    void openSwitcher() override;
    void openCustomLauncherWindow() override;
    void openNewScriptEditor(std::function<void(const QString& path)> added) override;
    void checkForUpdates() override;
    // The ordinary quit: the teardown once, then the event loop ends.
    void quit() override;
    void relaunchProgram() override;
    // True once the program is on its way out: a quit asked for while start() waited on an alert
    // ends the program before its event loop would run.
    bool isEnding() const override { return terminating_; }
    // After the event loop ended: the teardown when the quit did not run it.
    void finish();

    // The steps run so far, by name.
    const QStringList& launchTrace() const { return trace_; }
    bool unregisterLoginMode() const { return unregisterLoginMode_; }

    AppModel* model() const { return model_.get(); }
    Restarter& restarter() { return *restarter_; }
    RuntimeIssues& runtimeIssues() { return *runtimeIssues_; }
    HeavyLoadProcess& heavyLoadProcess() { return heavyLoad_; }
    AppDelegate* delegate() const { return delegate_.get(); }
    ControlEscapeKeys* controlEscapeKeys() const { return controlEscapeKeys_.get(); }
    // Every component and view: none before the build and none after the teardown.
    CompositionParts* parts() const { return parts_.get(); }

private:
    // Gives back what the program holds only for work that is over: freed heap, cached pixmaps
    // and font engines, the pages of its code.
    void releaseIdleMemory();
    void note(const char* step);
    void unregisterLoginItemAndEnd();
    // After the hand-over wait: the version check up to the single-instance check.
    void runMainStartUp();
    install::DezeInstallationHandoff::Environment installationEnvironment();
    void continueStartUp();
    // After the installation decision: the rest of the start-up.
    void finishStartUp();
    void build();
    // Before a restart: the settings and the workspaces' backup, as far as the start-up got.
    void saveStateForRestart() override;
    void stop();

    platform::Platform& platform_;
    shell::Alerts& alerts_;
    shell::TaskbarDialogs& dialogs_;
    shell::ContentModals& modals_;
    CommandLine commandLine_;
    std::function<void()> endApplication_;
    bool started_ = false; // start() has returned
    HeavyLoadProcess heavyLoad_;
    std::unique_ptr<Restarter> restarter_;
    std::unique_ptr<RuntimeIssues> runtimeIssues_;
    std::unique_ptr<SingleInstance> singleInstance_;
    // The running copy's records, for the hand-over before the build.
    std::unique_ptr<install::InstalledCopies> handoffCopies_;

    // Made by the launch steps in this order, gone in reverse.
    std::unique_ptr<AppModel> model_;
    std::unique_ptr<AppDelegate> delegate_;
    std::unique_ptr<CompositionParts> parts_;
    // The two hot keys, registered for as long as they live.
    std::unique_ptr<ControlEscapeKeys> controlEscapeKeys_;
    platform::ScopedTimer startUpHeapRelease_;
    platform::ScopedTimer restRelease_;
    // The number of windows at the last release; none before the start-up's.
    std::optional<qsizetype> releasedAtWindows_;
    platform::ScopedTimer installationCompletion_;
    // The hand-over's system, with the wait's steps: they never outlive the program's parts.
    install::RunningInstallationSystem handoffSystem_;

    bool unregisterLoginMode_ = false;
    bool terminating_ = false;
    bool tornDown_ = false;
    QStringList trace_;
};

} // namespace deze::app

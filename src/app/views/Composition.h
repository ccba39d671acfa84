#pragma once

#include "app/CommandLine.h"
#include "app/HeavyLoadProcess.h"
#include "platform/Scheduler.h"
#include "shell/Requests.h"

#include <QStringList>

#include <functional>
#include <memory>

namespace deze {
class AppModel;
class SwellEngineSwitch;
class TaskbarSwellCoordinator;
} // namespace deze
namespace deze::platform {
struct Platform;
}
namespace deze::appearance {
class AppColors;
class PreparedImages;
class TabSystemColorPicker;
} // namespace deze::appearance
namespace deze::shell {
class Alerts;
}
namespace deze::tracking {
class Tracking;
}
namespace deze::workspaces {
class CloseResultsPanel;
class Workspaces;
} // namespace deze::workspaces
namespace deze::startmenu {
class StartMenuRunningApplications;
struct FavoritesTreeServices;
} // namespace deze::startmenu
namespace deze::launchers {
class Launchers;
}
namespace deze::taskbar {
class DisplayAwakeSession;
class StatusServices;
class WindowTaskButtons;
} // namespace deze::taskbar
namespace deze::switcher {
class PivoSwitcherController;
}
namespace deze::startmenu {
class AppButtonBehavior;
class ApplicationSearch;
class PlacesActions;
class StartMenuListColumn;
class StartMenuView;
} // namespace deze::startmenu
namespace deze::panels {
class SettingsPanelController;
class StartMenuPanelController;
class TaskbarPanelController;
} // namespace deze::panels

namespace deze::app {

class AppDelegate;
class ComponentTaskCommands;
class ControlEscapeKeys;
class Restarter;
class RuntimeIssues;
class SingleInstance;
class TrackingAppColorsHost;

// The program, assembled once: at start it builds the model, then window tracking and the
// workspaces, then the task buttons and the taskbar's panels, each with what it uses, in the
// launch order; at quit it takes them down in reverse. Carries out the requests that cross
// subsystems. Main thread only.
class Composition final : public shell::Requests {
public:
    struct Options {
        CommandLine commandLine;
        // Ends the event loop; by default a quit queued for the running (or next) loop.
        std::function<void()> endApplication;
        // Closes every open content modal (before the restart question).
        std::function<void()> closeContentPanels;
    };

    Composition(platform::Platform& platform, shell::Alerts& alerts, Options options);
    ~Composition() override;
    Composition(const Composition&) = delete;
    Composition& operator=(const Composition&) = delete;

    // Before launch finishes: scheduling, and the --unreglogin mode (removes the login item and
    // ends the program). Then the start-up proper, unless a step ends the program early.
    void start();
    void showSettings() override;
    void showSettingsAt(const QString& key) override;
    void closeSettings() override;
    void toggleStartMenu(QRect anchor) override;
    void hideStartMenu() override;
    void openSwitcher() override;
    // The ordinary quit: the teardown once, then the event loop ends.
    void quit() override;
    // True once the program is on its way out: a quit asked for while start() waited on an alert
    // ends the program before its event loop would run.
    bool isEnding() const { return terminating_; }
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
    tracking::Tracking* tracking() const { return tracking_.get(); }
    workspaces::Workspaces* workspaces() const { return workspaces_.get(); }
    launchers::Launchers* launchers() const { return launchers_.get(); }
    panels::TaskbarPanelController* taskbar() const { return taskbar_.get(); }
    panels::SettingsPanelController* settingsPanel() const { return settingsPanel_.get(); }
    panels::StartMenuPanelController* startMenu() const { return startMenu_.get(); }
    appearance::AppColors* appColors() const { return appColors_.get(); }
    ControlEscapeKeys* controlEscapeKeys() const { return controlEscapeKeys_.get(); }
    switcher::PivoSwitcherController* switcher() const { return switcher_.get(); }
    TaskbarSwellCoordinator* swellCoordinator() const { return swell_.get(); }
    taskbar::DisplayAwakeSession* displayAwake() const { return displayAwake_.get(); }

private:
    void note(const char* step);
    void unregisterLoginItemAndEnd();
    void continueStartUp();
    void createComponents();
    void createSwellCoordinator();
    void createSettingsPanel();
    void createStartMenuPanel();
    void createSwitcher();
    void createTaskbarController();
    startmenu::FavoritesTreeServices favoritesTreeServices(std::function<void()> dismiss);
    void hostApplicationSearch(startmenu::StartMenuView& menu, startmenu::StartMenuListColumn& list);
    void revealTaskbar();
    void closeWorkspacePopup();
    void stop();
    void stopComponents();

    platform::Platform& platform_;
    shell::Alerts& alerts_;
    CommandLine commandLine_;
    std::function<void()> endApplication_;
    std::function<void()> closeContentPanels_;
    HeavyLoadProcess heavyLoad_;
    std::unique_ptr<Restarter> restarter_;
    std::unique_ptr<RuntimeIssues> runtimeIssues_;
    std::unique_ptr<SingleInstance> singleInstance_;

    // Built in this order by `start`, gone in reverse.
    std::unique_ptr<AppModel> model_;
    std::unique_ptr<AppDelegate> delegate_;
    std::unique_ptr<workspaces::CloseResultsPanel> closeResults_;
    std::unique_ptr<tracking::Tracking> tracking_;
    // The devices' readings and the processor meter that the refresh tick samples.
    std::unique_ptr<taskbar::StatusServices> statusServices_;
    // The user's display hold; ended at quit.
    std::unique_ptr<taskbar::DisplayAwakeSession> displayAwake_;
    std::unique_ptr<workspaces::Workspaces> workspaces_;
    std::unique_ptr<TrackingAppColorsHost> appColorsHost_;
    std::unique_ptr<appearance::AppColors> appColors_;
    std::unique_ptr<launchers::Launchers> launchers_;
    std::unique_ptr<appearance::PreparedImages> preparedImages_;
    // What the taskbar's rows and buttons command.
    std::unique_ptr<ComponentTaskCommands> taskCommands_;
    // The one magnifier of every bar's items, switched as the model says.
    std::unique_ptr<TaskbarSwellCoordinator> swell_;
    std::unique_ptr<SwellEngineSwitch> swellSwitch_;
    std::unique_ptr<startmenu::StartMenuRunningApplications> startMenuRunning_;
    // The one panel behind every "Color Picker…" entry, of the bar's menus and of the switcher.
    std::unique_ptr<appearance::TabSystemColorPicker> colorPicker_;
    std::unique_ptr<taskbar::WindowTaskButtons> taskButtons_;
    std::unique_ptr<panels::SettingsPanelController> settingsPanel_;
    // What the Start Menu's columns act through; they outlive the menu.
    std::unique_ptr<startmenu::PlacesActions> startMenuPlaces_;
    std::unique_ptr<startmenu::ApplicationSearch> applicationSearch_;
    std::unique_ptr<startmenu::AppButtonBehavior> appButtons_;
    std::unique_ptr<panels::StartMenuPanelController> startMenu_;
    std::unique_ptr<switcher::PivoSwitcherController> switcher_;
    std::unique_ptr<panels::TaskbarPanelController> taskbar_;
    std::unique_ptr<ControlEscapeKeys> controlEscapeKeys_;
    platform::ScopedTimer startUpHeapRelease_;

    // Until the model's observers run, hiding the taskbar only records it.
    bool modelStarted_ = false;
    bool unregisterLoginMode_ = false;
    bool terminating_ = false;
    bool tornDown_ = false;
    QStringList trace_;
};

} // namespace deze::app

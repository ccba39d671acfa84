#pragma once

#include "app/LaunchSteps.h"
#include "shell/Requests.h"

#include <functional>
#include <memory>

namespace deze::platform {
struct Platform;
}
namespace deze::panels {
class TaskbarLaunchSteps;
class TaskbarControllerTargets;
} // namespace deze::panels
namespace deze::tracking {
class Tracking;
}
namespace deze::workspaces {
class CloseResultsPanel;
class Workspaces;
} // namespace deze::workspaces
namespace deze::taskbar {
class WindowTaskButtons;
}
namespace deze::shell {
class Alerts;
}

namespace deze::app {

class ComponentTaskCommands;
class RuntimeIssues;
struct CommandLine;

// The launch and quit steps of the components the program is made of: window tracking, the
// refresh cycle with the workspaces, and the taskbar's panels. Steps of parts not in this build
// keep the base class's do-nothing answer.
class ComponentSteps final : public LaunchSteps, public shell::Requests {
public:
    ComponentSteps(platform::Platform& platform, shell::Alerts& alerts, const CommandLine& commandLine);
    ~ComponentSteps() override;

    // The record that components report runtime issues to; set before launch.
    void setRuntimeIssues(RuntimeIssues* issues) { runtimeIssues_ = issues; }
    // The program's ordinary quit path (a confirmed quit from the components ends there).
    void setQuitPath(std::function<void()> quit) { quit_ = std::move(quit); }

    // What the delegate's actions drive: the taskbar's show, hide and hold.
    ControllerTargets& targets();

    tracking::Tracking* tracking() const { return tracking_.get(); }
    workspaces::Workspaces* workspaces() const { return workspaces_.get(); }

    void setAccessibilityMessagingTimeout(double seconds) override;
    void createTaskbarController(AppModel& model, const TaskbarControllerActions& actions) override;
    void rebuildTaskbarPanels() override;
    void startModelObservers(AppModel& model) override;
    void saveWorkspaceBackup() override;
    void removeObserversAndMonitors() override;
    void stopModel() override;
    // The program's quit, for the components' questions.
    void quit() override;

private:
    void createModelComponents(AppModel& model);

    platform::Platform& platform_;
    shell::Alerts& alerts_;
    bool legacyPermissionReset_ = false;
    RuntimeIssues* runtimeIssues_ = nullptr;
    std::function<void()> quit_;
    std::unique_ptr<panels::TaskbarLaunchSteps> taskbar_;
    std::unique_ptr<panels::TaskbarControllerTargets> taskbarTargets_;
    std::unique_ptr<tracking::Tracking> tracking_;
    std::unique_ptr<workspaces::Workspaces> workspaces_;
    // Set once the model's observers run; until then hiding the taskbar only records it.
    bool modelStarted_ = false;
    // What the taskbar's rows and buttons command; made with the components, before the panels.
    std::unique_ptr<ComponentTaskCommands> taskCommands_;
    std::unique_ptr<taskbar::WindowTaskButtons> taskButtons_;
    std::unique_ptr<workspaces::CloseResultsPanel> closeResults_;
};

} // namespace deze::app

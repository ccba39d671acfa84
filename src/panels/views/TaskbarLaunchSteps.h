#pragma once

#include "app/LaunchSteps.h"

#include <memory>

namespace deze::platform {
struct Platform;
}

namespace deze::panels {

class TaskbarPanelController;

// The taskbar's part of start-up: creates the one taskbar controller and builds its panels on
// every screen. A composition root either uses this as its LaunchSteps or calls these two
// overrides from its own.
class TaskbarLaunchSteps : public app::LaunchSteps {
public:
    explicit TaskbarLaunchSteps(platform::Platform& platform);
    ~TaskbarLaunchSteps() override;

    void createTaskbarController(AppModel& model, const app::TaskbarControllerActions& actions) override;
    void rebuildTaskbarPanels() override;
    // The last quit step: the panels go while the model they show is still there.
    void stopModel() override;

    TaskbarPanelController* controller() const { return controller_.get(); }

private:
    platform::Platform& platform_;
    std::unique_ptr<TaskbarPanelController> controller_;
};

// The taskbar's share of the delegate's targets: show, hide and hold the taskbar.
class TaskbarControllerTargets : public app::ControllerTargets {
public:
    explicit TaskbarControllerTargets(TaskbarLaunchSteps& steps) : steps_(steps) { }

    std::optional<QRect> showTaskbarPanels() override;
    void hideTaskbarPanels() override;
    void holdTaskbarOpenForInteraction() override;
    void closeWorkspacePopup() override;

private:
    TaskbarLaunchSteps& steps_;
};

} // namespace deze::panels

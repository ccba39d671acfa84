#pragma once

#include "panels/views/TaskbarPanelPeers.h"

namespace deze {
class AppModel;
class TaskbarSwellCoordinator;
} // namespace deze
namespace deze::panels {
class StartMenuPanelController;
}
namespace deze::platform {
class InputEvents;
}
namespace deze::taskbar {
class WindowTaskButtons;
}
namespace deze::workspaces {
class Workspaces;
}

namespace deze::app {

// The windows around the taskbar's panels in the running program: the Start Menu, the workspace
// list of the task buttons, the magnifier, and the workspaces' refresh cycle.
class ProgramTaskbarPeers final : public panels::TaskbarPanelPeers {
public:
    ProgramTaskbarPeers(AppModel& model, platform::InputEvents& input,
        panels::StartMenuPanelController& startMenu, taskbar::WindowTaskButtons& taskButtons,
        TaskbarSwellCoordinator& swell, workspaces::Workspaces& workspaces)
        : model_(model),
          input_(input),
          startMenu_(startMenu),
          taskButtons_(taskButtons),
          swell_(swell),
          workspaces_(workspaces)
    { }

    void showStartMenuOnHover(QRect anchor) override;
    bool startMenuContainsPointer() const override;
    void setStartMenuOpacity(double alpha) override;
    void dismissOpenPopups() override;
    void closeWorkspacePopup() override;
    bool workspacePopupHoldsPointer() const override;
    void cancelMagnifiedRocks() override;
    void setTaskbarHidden(bool hidden) override;
    // From here a hidden or shown taskbar reaches the workspaces' refresh cycle; before, only
    // the model's flag changes.
    void modelObserversStarted() { observing_ = true; }

private:
    AppModel& model_;
    platform::InputEvents& input_;
    panels::StartMenuPanelController& startMenu_;
    taskbar::WindowTaskButtons& taskButtons_;
    TaskbarSwellCoordinator& swell_;
    workspaces::Workspaces& workspaces_;
    bool observing_ = false;
};

} // namespace deze::app

/*
 * Owns the taskbar controller from its creation to the last quit step and passes show, hide, hold
 * and popup requests on to it. The pointer is null before createTaskbarController() and after
 * stopModel(), so the calls test it and do nothing then.
 */
#include "panels/views/TaskbarLaunchSteps.h"

#include "panels/views/TaskbarPanelController.h"

namespace deze::panels {

TaskbarLaunchSteps::TaskbarLaunchSteps(platform::Platform& platform) : platform_(platform)
{ }

// Defined here, where TaskbarPanelController is a complete type: the unique_ptr needs that to
// delete it.
TaskbarLaunchSteps::~TaskbarLaunchSteps() = default;

void TaskbarLaunchSteps::createTaskbarController(
    AppModel& model, const app::TaskbarControllerActions& actions)
{
    // A second call builds the new controller before the old one goes.
    controller_ = std::make_unique<TaskbarPanelController>(model, platform_, actions);
}

void TaskbarLaunchSteps::rebuildTaskbarPanels()
{
    if (controller_)
        controller_->rebuildTaskbarPanels();
}

void TaskbarLaunchSteps::stopModel()
{
    controller_.reset();
}

std::optional<QRect> TaskbarControllerTargets::showTaskbarPanels()
{
    if (auto* controller = steps_.controller())
        return controller->showTaskbarPanels();
    return std::nullopt;
}

void TaskbarControllerTargets::hideTaskbarPanels()
{
    if (auto* controller = steps_.controller())
        controller->hideTaskbarPanels();
}

void TaskbarControllerTargets::closeWorkspacePopup()
{
    if (auto* controller = steps_.controller(); controller && controller->closeWorkspacePopup)
        controller->closeWorkspacePopup();
}

void TaskbarControllerTargets::holdTaskbarOpenForInteraction()
{
    if (auto* controller = steps_.controller())
        controller->holdTaskbarOpenForInteraction();
}

} // namespace deze::panels

#include "app/views/ComponentSteps.h"

#include "app/CommandLine.h"
#include "app/ComponentTaskCommands.h"
#include "app/RuntimeIssues.h"
#include "model/AppModel.h"
#include "panels/views/TaskbarLaunchSteps.h"
#include "panels/views/TaskbarPanelController.h"
#include "platform/Accessibility.h"
#include "platform/Platform.h"
#include "taskbar/taskrow/views/TaskRow.h"
#include "taskbar/taskrow/views/WorkspacePopupPanel.h"
#include "taskbar/view/views/TaskbarRowsContext.h"
#include "taskbar/view/views/WindowTaskButtons.h"
#include "tracking/Tracking.h"
#include "tracking/utilities/Periphery.h"
#include "workspaces/WindowOperations.h"
#include "workspaces/Workspaces.h"
#include "workspaces/views/CloseResultsPanel.h"

#include <QCoreApplication>

namespace deze::app {

ComponentSteps::ComponentSteps(
    platform::Platform& platform, shell::Alerts& alerts, const CommandLine& commandLine)
    : platform_(platform),
      alerts_(alerts),
      legacyPermissionReset_(commandLine.legacyPermissionReset),
      taskbar_(std::make_unique<panels::TaskbarLaunchSteps>(platform)),
      taskbarTargets_(std::make_unique<panels::TaskbarControllerTargets>(*taskbar_)),
      closeResults_(std::make_unique<workspaces::CloseResultsPanel>())
{ }

ComponentSteps::~ComponentSteps()
{
    // The panels show what the workspaces keep current, and the workspaces hold on to tracking.
    taskbarTargets_.reset();
    taskbar_.reset();
    taskButtons_.reset();
    taskCommands_.reset();
    workspaces_.reset();
    tracking_.reset();
}

ControllerTargets& ComponentSteps::targets()
{
    return *taskbarTargets_;
}

void ComponentSteps::setAccessibilityMessagingTimeout(double seconds)
{
    platform_.accessibility.setGlobalMessagingTimeout(seconds);
}

void ComponentSteps::createModelComponents(AppModel& model)
{
    tracking_ = std::make_unique<tracking::Tracking>(model, platform_, alerts_, *this,
        [this](const tracking::RuntimeIssue& issue) {
            if (runtimeIssues_)
                runtimeIssues_->recordRuntimeIssue(
                    issue.title, issue.message, issue.requestsRestart, issue.keepForUser);
        },
        tracking::TrackingOptions { .legacyPermissionReset = legacyPermissionReset_ });
    workspaces_ = std::make_unique<workspaces::Workspaces>(model, platform_, *tracking_, alerts_,
        *closeResults_, workspaces::WorkspacesOptions { .legacyPermissionReset = legacyPermissionReset_ });
    taskCommands_ = std::make_unique<ComponentTaskCommands>(
        model, *tracking_, *workspaces_, workspaces_->windowOperations());
    taskButtons_ = std::make_unique<taskbar::WindowTaskButtons>(model, platform_, *taskCommands_);
    // The armed resize handle reaches every bar, whose row then stops stretching its tabs.
    TaskRow& row = taskButtons_->row();
    QObject::connect(&row, &TaskRow::stateChanged, &row, [this, &row] {
        if (auto* controller = taskbar_->controller())
            for (std::size_t i = 0; auto* view = controller->taskbarView(i); ++i)
                view->setArmedResizeID(row.state().armedResizeID);
    });
}

void ComponentSteps::quit()
{
    if (quit_)
        quit_();
    else
        QCoreApplication::quit();
}

void ComponentSteps::createTaskbarController(AppModel& model, const TaskbarControllerActions& actions)
{
    // The panels' rows command the components, so these come first; their observers start later.
    if (!workspaces_)
        createModelComponents(model);
    taskbar_->createTaskbarController(model, actions);
    if (auto* controller = taskbar_->controller()) {
        controller->rowServices.commands = taskCommands_.get();
        controller->rowServices.alerts = &alerts_;
        controller->closeWorkspacePopup = [this] {
            if (taskButtons_)
                taskButtons_->workspacePopup().closePanel();
        };
        controller->rowServices.taskEntryWidget
            = [this](const taskbar::TaskEntrySlot& slot, QWidget* parent) {
                  return taskButtons_->taskEntryWidget(slot, parent);
              };
        // Hiding and showing switch the refresh cycle's regime once it runs.
        controller->setTaskbarHidden = [this, &model](bool hidden) {
            if (modelStarted_)
                workspaces_->setTaskbarHidden(hidden);
            else
                model.set(state::taskbarIsHidden, hidden);
        };
    }
}

void ComponentSteps::rebuildTaskbarPanels()
{
    taskbar_->rebuildTaskbarPanels();
}

void ComponentSteps::startModelObservers(AppModel& model)
{
    if (!workspaces_)
        createModelComponents(model);
    // A second start keeps one set of observers.
    workspaces_->startModelObservers();
    modelStarted_ = true;
}

void ComponentSteps::saveWorkspaceBackup()
{
    if (workspaces_)
        workspaces_->saveRestartWorkspaceBackup();
}

void ComponentSteps::removeObserversAndMonitors()
{
    if (tracking_)
        tracking_->removeAllApplicationObservers();
}

void ComponentSteps::stopModel()
{
    taskbar_->stopModel();
    // An open workspace list acts through the task commands that go next.
    if (taskButtons_)
        taskButtons_->workspacePopup().closePanel();
    taskButtons_.reset();
    taskCommands_.reset();
    // Stops the workspaces' timers, the delayed refresh and the observers, in that order.
    if (tracking_)
        tracking_->tearDownModel();
    else if (workspaces_)
        workspaces_->stopModel();
    // Gone while the model they work on still exists.
    workspaces_.reset();
    tracking_.reset();
    modelStarted_ = false;
}

} // namespace deze::app

#include "app/views/ComponentSteps.h"

#include "app/CommandLine.h"
#include "app/RuntimeIssues.h"
#include "platform/Accessibility.h"
#include "platform/Platform.h"
#include "tracking/Tracking.h"
#include "workspaces/Workspaces.h"

namespace deze::app {

ComponentSteps::ComponentSteps(platform::Platform& platform, Alerts& alerts, const CommandLine& commandLine)
    : platform_(platform), alerts_(alerts), legacyPermissionReset_(commandLine.legacyPermissionReset)
{ }

ComponentSteps::~ComponentSteps()
{
    // The workspaces hold on to tracking; they go first.
    workspaces_.reset();
    tracking_.reset();
}

void ComponentSteps::setAccessibilityMessagingTimeout(double seconds)
{
    platform_.accessibility.setGlobalMessagingTimeout(seconds);
}

void ComponentSteps::createModelComponents(AppModel& model)
{
    tracking_ = std::make_unique<tracking::Tracking>(model, platform_, [this](const QString& message) {
        if (runtimeIssues_)
            runtimeIssues_->recordRuntimeIssue(QString(), message, false, false);
    });
    tracking_->setRuntimeIssueRecorder([this](const tracking::RuntimeIssue& issue) {
        if (runtimeIssues_)
            runtimeIssues_->recordRuntimeIssue(issue.title, issue.message, issue.requestsRestart, issue.keepForUser);
    });
    workspaces_ = std::make_unique<workspaces::Workspaces>(
        model, platform_, workspaces::WorkspacesOptions { .legacyPermissionReset = legacyPermissionReset_ });
    workspaces_->attachTracking(*tracking_);
    workspaces_->setAlerts(&alerts_);
}

void ComponentSteps::startModelObservers(AppModel& model)
{
    if (!workspaces_)
        createModelComponents(model);
    // A second start keeps one set of observers.
    workspaces_->startModelObservers();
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
    if (workspaces_)
        workspaces_->stopModel();
    // Gone while the model they work on still exists.
    workspaces_.reset();
    tracking_.reset();
}

} // namespace deze::app

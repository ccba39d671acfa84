/*
 * Routes the colour choices made for one tab to the task commands. What the tab is decides the
 * route: a workspace takes precedence over an application identifier, and keepToTheTab closes both
 * routes. The setters repeat the matching offer check, so a call for a colour that is not offered
 * does nothing.
 */
#include "taskbar/taskrow/TaskColorActions.h"

#include "model/AppModel.h"
#include "taskbar/TaskCommands.h"

namespace deze {

using taskbar::TaskbarCommand;

TaskColorActions::TaskColorActions(AppModel& model, taskbar::TaskCommands& commands, RunningAppItem task,
    std::optional<QString> current, std::optional<ManagedWorkspaceTask> workspace)
    : model_(&model),
      commands_(&commands),
      task_(std::move(task)),
      current_(std::move(current)),
      workspace_(std::move(workspace))
{ }

bool TaskColorActions::offersApplicationColor() const
{
    return applicationColors_ && !workspace_ && task_.bundleIdentifier;
}

bool TaskColorActions::offersDefaultColor() const
{
    return applicationColors_ && (workspace_ || task_.bundleIdentifier);
}

bool TaskColorActions::offersRecommendedColor() const
{
    return offersApplicationColor();
}

void TaskColorActions::setCustomColor(const std::optional<QString>& name) const
{
    commands_->setTabColor(task_.id, name);
}

void TaskColorActions::setTemporaryAppColor(const std::optional<QString>& name) const
{
    if (offersApplicationColor())
        commands_->setApplicationTabColor(*task_.bundleIdentifier, name);
}

void TaskColorActions::setDefaultColor(const std::optional<QString>& name) const
{
    // Past this check, a task without a workspace has a bundle identifier, which makes the
    // dereference below valid.
    if (!offersDefaultColor())
        return;
    if (workspace_)
        commands_->setWorkspaceDefaultColor(*workspace_, name);
    else
        commands_->setApplicationDefaultColor(
            *task_.bundleIdentifier, name, released_.value_or(QStringList { task_.id }));
}

void TaskColorActions::setRecommendedColor() const
{
    if (offersRecommendedColor())
        commands_->restoreApplicationDefaultColor(
            *task_.bundleIdentifier, released_.value_or(QStringList { task_.id }));
}

// Applies to the tabs as a whole, so no offer check is made. The model is set first so that the
// save is requested with the new value in place.
void TaskColorActions::setColorOpacity(double opacity) const
{
    model_->set(setting::tabColorOpacity, opacity);
    commands_->run(TaskbarCommand::SaveSettings);
}

} // namespace deze

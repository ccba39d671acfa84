/*
 * Carries out what the start button and its menu ask for by changing the model, the hover latch
 * and the taskbar's owner, or by passing the request on. The commands and the owner may be null,
 * in which case their step is skipped and the rest still happens.
 */
#include "taskbar/view/StartButtonActions.h"

#include "model/AppModel.h"
#include "shell/Requests.h"
#include "taskbar/TaskCommands.h"
#include "taskbar/view/OverflowRowHover.h"
#include "taskbar/view/TaskbarViewOwner.h"

namespace deze::taskbar {

StartButtonActions::StartButtonActions(AppModel& model, OverflowRowHover& hover, TaskCommands* commands,
    shell::Requests& requests, TaskbarViewOwner* owner)
    : model_(model), hover_(hover), commands_(commands), requests_(requests), owner_(owner)
{ }

void StartButtonActions::lockApplicationsContainer()
{
    // The setting is stored before Reapply runs, so the command already finds the new value.
    model_.set(setting::lockApplicationsContainerToTaskbar, true);
    model_.saveAllSettings();
    if (commands_)
        commands_->run(TaskbarCommand::Reapply);
}

void StartButtonActions::hideTaskbarFromStartButton()
{
    // With auto-hide off, the user is taken to that setting instead and nothing is hidden.
    if (!model_.speedOverriddenBool(u"autoHide", model_.autoHideEnabled())) {
        requests_.showSettingsTab(shell::LaunchListTab::settings, QStringLiteral("search.autoHide"));
        return;
    }
    // The hold-open state and the overflow latch are released before the popups are told to hide
    // and the bar goes.
    model_.set(state::settingsImageHoldOpen, false);
    hover_.setOverflowLatchedOpen(false);
    model_.notificationCenter().post(notification::hideTaskbarPopupsRequested);
    if (owner_)
        owner_->hideTaskbar();
}

void StartButtonActions::startButtonPressed(QRect frame)
{
    if (model_.autoHideOverflow())
        hover_.setOverflowLatchedOpen(false);
    // Pressing the button undoes the container lock, and the settings are saved only if it was on.
    if (model_.lockApplicationsContainerToTaskbar()) {
        model_.set(setting::lockApplicationsContainerToTaskbar, false);
        model_.saveAllSettings();
    }
    if (owner_)
        owner_->startButtonClicked(frame);
}

void StartButtonActions::startButtonHovered(QRect frame)
{
    if (owner_)
        owner_->startButtonRested(frame);
}

void StartButtonActions::quitFromStartButton()
{
    if (commands_)
        commands_->run(TaskbarCommand::ConfirmQuit);
}

void StartButtonActions::checkForUpdates()
{
    requests_.checkForUpdates();
}

void StartButtonActions::requestRestart()
{
    // This only announces the request; the restart is left to whoever listens for the
    // notification.
    model_.notificationCenter().post(notification::manualRestartRequested);
}

} // namespace deze::taskbar

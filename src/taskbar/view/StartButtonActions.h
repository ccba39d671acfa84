#pragma once

#include "taskbar/view/StartButtonHandler.h"

#include <QRect>

namespace deze {
class AppModel;
}
namespace deze::shell {
class Requests;
}

namespace deze::taskbar {

class OverflowRowHover;
class TaskCommands;
class TaskbarViewOwner;

// What the bar row's start button does; the button itself calls these.
class StartButtonActions final : public StartButtonHandler {
public:
    // `owner`: the taskbar's panel, which opens the Start Menu beside the button and hides the
    // taskbar; none: neither happens.
    StartButtonActions(AppModel& model, OverflowRowHover& hover, TaskCommands* commands,
        shell::Requests& requests, TaskbarViewOwner* owner);

    // Keeps the Start Menu open against the taskbar, saves, re-applies the taskbar.
    void lockApplicationsContainer() override;
    // Hides the taskbar while auto-hide is on; otherwise opens Settings at the auto-hide option.
    void hideTaskbarFromStartButton() override;
    // Clears the overflow latch (auto-hidden rows), releases a locked Start Menu, then opens it.
    void startButtonPressed(QRect frame) override;
    void startButtonHovered(QRect frame) override;
    // "Quit Deze": asks, then ends the program.
    void quitFromStartButton() override;
    void checkForUpdates() override;
    void requestRestart() override;

private:
    AppModel& model_;
    OverflowRowHover& hover_;
    TaskCommands* commands_;
    shell::Requests& requests_;
    TaskbarViewOwner* owner_;
};

} // namespace deze::taskbar

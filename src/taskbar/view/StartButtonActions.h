#pragma once

#include <QRect>

#include <functional>

namespace deze {
class AppModel;
}
namespace deze::shell {
class Requests;
}

namespace deze::taskbar {

class OverflowRowHover;
class TaskCommands;

// What the bar row's start button does; the button itself calls these.
class StartButtonActions {
public:
    struct Hooks {
        std::function<void(QRect)> onStart;
        std::function<void()> hideTaskbar;
    };

    StartButtonActions(AppModel& model, OverflowRowHover& hover, TaskCommands* commands,
        shell::Requests& requests, Hooks hooks);

    // Keeps the Start Menu open against the taskbar, saves, re-applies the taskbar.
    void lockApplicationsContainer();
    // Hides the taskbar while auto-hide is on; otherwise opens Settings at the auto-hide option.
    void hideTaskbarFromStartButton();
    // Clears the overflow latch (auto-hidden rows), releases a locked Start Menu, then opens it.
    void startButtonPressed(QRect frame);
    // "Quit Deze": asks, then ends the program.
    void quitFromStartButton();

private:
    AppModel& model_;
    OverflowRowHover& hover_;
    TaskCommands* commands_;
    shell::Requests& requests_;
    Hooks hooks_;
};

} // namespace deze::taskbar

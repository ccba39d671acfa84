#pragma once

#include <QRect>

namespace deze::taskbar {

// What the start button asks when it is clicked or hovered, and of its menu's entries. Frames are
// the button's in its window's coordinates.
class StartButtonHandler {
public:
    virtual ~StartButtonHandler() = default;

    virtual void startButtonPressed(QRect frame) = 0;
    // The pointer rested on the button.
    virtual void startButtonHovered(QRect frame) = 0;
    virtual void lockApplicationsContainer() = 0;
    virtual void hideTaskbarFromStartButton() = 0;
    virtual void quitFromStartButton() = 0;
    virtual void checkForUpdates() = 0;
    // "Restart Deze": the program's manual restart.
    virtual void requestRestart() = 0;
};

} // namespace deze::taskbar

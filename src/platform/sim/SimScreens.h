#pragma once

#include "platform/Screens.h"

namespace deze::sim {

class ManualClock;

// Scripted screens; one 1440 x 900 screen with a 25-pixel menu bar to start with.
class SimScreens final : public platform::Screens {
    Q_OBJECT
public:
    explicit SimScreens(ManualClock& clock);

    QList<platform::ScreenInfo> screens() override { return screens_; }
    // Replaces the screens; screensChanged follows on the clock's next turn. A screen given no work
    // area has its visible frame as one.
    void setScreens(QList<platform::ScreenInfo> screens);

private:
    ManualClock& clock_;
    QList<platform::ScreenInfo> screens_;
};

} // namespace deze::sim

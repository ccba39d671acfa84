/*
 * Turns plain method calls into the session signals, so a test can play a sleeping screen or a
 * session change.
 */
#pragma once

#include "platform/SessionEvents.h"

namespace deze::sim {

// Session events that a test sends; they arrive synchronously.
class SimSessionEvents final : public platform::SessionEvents {
    Q_OBJECT
public:
    using platform::SessionEvents::SessionEvents;

    // No state is kept here: repeated or unpaired events are emitted just as they are called.
    void sleepScreens() { Q_EMIT screensDidSleep(); }
    void wakeScreens() { Q_EMIT screensDidWake(); }
    void resignSession() { Q_EMIT sessionDidResignActive(); }
    void activateSession() { Q_EMIT sessionDidBecomeActive(); }
    void startScreenSaver() { Q_EMIT screenSaverStarted(); }
    void stopScreenSaver() { Q_EMIT screenSaverStopped(); }
};

} // namespace deze::sim

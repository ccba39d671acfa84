#pragma once

#include <QObject>

namespace deze::platform {

// The user's session as the system reports it: the screens going to sleep and waking, the session
// losing and regaining the seat, the screen saver starting and stopping. Signals arrive on the main
// thread; only the system's own services can cause them.
class SessionEvents : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

Q_SIGNALS:
    void screensDidSleep();
    void screensDidWake();
    void sessionDidResignActive();
    void sessionDidBecomeActive();
    void screenSaverStarted();
    void screenSaverStopped();
};

} // namespace deze::platform

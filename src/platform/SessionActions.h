#pragma once

namespace deze::platform {

// What the power dialog asks of the system: sleep, the two ways the machine goes down, and the
// two ways of leaving the user's session.
enum class SessionAction { Sleep, Restart, ShutDown, LogOut, SwitchUser };

// Sleeping, restarting, shutting down, logging out and switching users. Nothing here runs a
// command line; each request goes to the service that owns it. Main thread.
class SessionActions {
public:
    virtual ~SessionActions() = default;

    // Hands the request on. `confirm` lets the session's own confirmation come up first where
    // the service has one (logging out). False when no service on this desktop takes it; a
    // service that later refuses is not reported.
    virtual bool request(SessionAction action, bool confirm) = 0;
};

} // namespace deze::platform

#pragma once

#include <functional>

namespace deze::platform {

// What the power dialog asks of the system: sleep, the two ways the machine goes down, and the
// two ways of leaving the user's session.
enum class SessionAction { Sleep, Restart, ShutDown, LogOut, SwitchUser };

// How the system answered a request.
enum class SessionRequestOutcome {
    Taken,
    NoService, // no service on this desktop takes it
    Refused, // the service said no (the user declined a password, say)
    NoAnswer, // the service did not answer in time
};

// Sleeping, restarting, shutting down, logging out and switching users. Nothing here runs a
// command line; each request goes to the service that owns it. Main thread.
class SessionActions {
public:
    using Answer = std::function<void(SessionRequestOutcome)>;

    virtual ~SessionActions() = default;

    // Hands the request on and returns at once; `answered` hears how it went, once, on the main
    // thread (at once, or when the service answers). `confirm` lets the session's own
    // confirmation come up first where the service has one (logging out).
    virtual void request(SessionAction action, bool confirm, Answer answered) = 0;
};

} // namespace deze::platform

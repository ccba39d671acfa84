#pragma once

namespace deze::shell {

// The window requests that cross subsystems. The program's composition carries them out; a
// request whose window does not exist in this build is not here.
class Requests {
public:
    virtual ~Requests() = default;

    // The ordinary quit: the teardown runs once, then the event loop ends.
    virtual void quit() = 0;
};

} // namespace deze::shell

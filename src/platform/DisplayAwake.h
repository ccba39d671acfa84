#pragma once

#include <QtGlobal>

#include <optional>

namespace deze::platform {

// Holds the display awake against the user's idleness: each hold has an identifier and lasts
// until it is released or the system drops it. Main thread.
class DisplayAwake {
public:
    virtual ~DisplayAwake() = default;

    // A new hold, or none when the system refuses one.
    virtual std::optional<quint32> create() = 0;
    // True when the hold is released.
    virtual bool release(quint32 hold) = 0;
    // Whether the hold is still in force.
    virtual bool isActive(quint32 hold) = 0;
};

} // namespace deze::platform

#pragma once

#include <optional>

namespace deze::platform {

// The main display's brightness as a value in 0...1. Main thread.
class Brightness {
public:
    virtual ~Brightness() = default;

    // Whether the machine has a display whose brightness it controls at all (a backlight). A
    // machine without one fails every read and write; a display that has one may still fail one.
    virtual bool hasControllableDisplay() = 0;
    // Nothing when the display has no brightness the system can read.
    virtual std::optional<double> brightness() = 0;
    // False when the system refused or could not set it.
    virtual bool setBrightness(double value) = 0;
};

} // namespace deze::platform

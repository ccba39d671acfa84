#pragma once

#include "platform/Brightness.h"

#include <QList>

namespace deze::sim {

// A display brightness that tests set; it can be unreadable or refuse writes.
class SimBrightness final : public platform::Brightness {
public:
    bool hasControllableDisplay() override { return controllable; }
    std::optional<double> brightness() override { return controllable ? value : std::nullopt; }
    bool setBrightness(double v) override
    {
        writes << v;
        if (!controllable || !writable || !value)
            return false;
        value = v;
        return true;
    }

    // False: no display whose brightness the machine controls (no backlight).
    bool controllable = true;
    // None: the display has no readable brightness.
    std::optional<double> value;
    bool writable = true;
    QList<double> writes;
};

} // namespace deze::sim

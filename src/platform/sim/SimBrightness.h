#pragma once

#include "platform/Brightness.h"

#include <QList>

namespace deze::sim {

// A display brightness that tests set; it can be unreadable or refuse writes.
class SimBrightness final : public platform::Brightness {
public:
    std::optional<double> brightness() override { return value; }
    bool setBrightness(double v) override
    {
        writes << v;
        if (!writable || !value)
            return false;
        value = v;
        return true;
    }

    // None: the display has no readable brightness.
    std::optional<double> value;
    bool writable = true;
    QList<double> writes;
};

} // namespace deze::sim

#pragma once

#include "platform/InputEvents.h"

#include <QByteArray>

#include <cstdint>
#include <optional>

namespace deze::platform {
class Clock;
}

namespace deze::tracking {

// The synthetic Dock swipe: a gesture event's serialized data with one more gesture record
// appended, built from the same fields. Pure; no state.
class DockSwipe {
public:
    DockSwipe(platform::InputEvents& input, platform::Clock& clock) : input_(input), clock_(clock) { }

    std::optional<platform::SyntheticEvent> dockSwipeEvent(const platform::SyntheticEvent& event);
    // The same from the event's serialized data as the platform gave it.
    std::optional<platform::SyntheticEvent> dockSwipeEvent(
        QByteArray data, const platform::SyntheticEvent& event);
    QByteArray dockSwipeGestureRecord(const platform::SyntheticEvent& event);
    // 16.16 fixed point; a tiny non-zero value never becomes 0. Values that are not finite or
    // too large are clamped to the 32-bit range first (NaN gives 0).
    static std::int32_t fixedPoint16(double x);

private:
    platform::InputEvents& input_;
    platform::Clock& clock_;
};

} // namespace deze::tracking

#pragma once

#include "platform/Scheduler.h"

#include <cstdint>
#include <functional>
#include <memory>

struct xcb_connection_t;
class QSocketNotifier;

namespace deze::x11 {

// The keyboard's modifiers through XKB, on a connection of our own: the state now, and a state
// notification for every change whoever has the focus and whatever grabs are held (the switcher
// hears Control released while another window is focused). Without XKB the state reads as
// nothing held and no change is heard.
class X11ModifierState final {
public:
    explicit X11ModifierState(platform::Scheduler& scheduler);
    ~X11ModifierState();
    X11ModifierState(const X11ModifierState&) = delete;
    X11ModifierState& operator=(const X11ModifierState&) = delete;

    // `keys` flags (InputEvents.h) of the modifiers held now: one round trip.
    std::uint64_t flags();
    // One watcher; none stops the notifications.
    void watch(std::function<void(std::uint64_t flags)> changed);

    // `keys` flags of an X modifier mask (Shift, Control, Mod1 as Option, Mod4 as Command).
    static std::uint64_t flagsOf(unsigned modifierMask);

private:
    bool open();
    void select(bool on);
    void readEvents();

    platform::Scheduler& scheduler_;
    xcb_connection_t* connection_ = nullptr;
    std::unique_ptr<QSocketNotifier> notifier_;
    std::uint8_t firstEvent_ = 0;
    bool tried_ = false;
    std::function<void(std::uint64_t)> watcher_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace deze::x11

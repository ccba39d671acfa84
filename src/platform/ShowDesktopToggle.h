#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace deze::platform {

// The Show Desktop key where the window manager cannot show the desktop itself: a press while any
// window is on screen minimizes those windows and keeps them; a press while none is restores the
// kept ones that are still minimized, and no other, so windows the user minimized stay so. A
// window the user brought back in between is minimized with the rest and restored with them.
class ShowDesktopToggle {
public:
    struct Window {
        std::uint32_t number = 0;
        bool minimized = false;
    };
    struct Press {
        std::vector<std::uint32_t> minimize; // bottom to top
        std::vector<std::uint32_t> restore; // bottom to top
    };

    // `windows`: the task windows of the current desktop, bottom to top.
    Press press(std::span<const Window> windows);

private:
    std::vector<std::uint32_t> kept_;
};

} // namespace deze::platform

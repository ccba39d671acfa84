/*
 * Turns one press into a list to minimize or a list to restore, with kept_ as the only state
 * between presses.
 */
#include "platform/ShowDesktopToggle.h"

#include <algorithm>

namespace deze::platform {

ShowDesktopToggle::Press ShowDesktopToggle::press(std::span<const Window> windows)
{
    const auto kept
        = [this](std::uint32_t number) { return std::ranges::find(kept_, number) != kept_.end(); };
    Press press;
    std::vector<std::uint32_t> stillKept;
    for (const auto& w : windows) {
        if (!w.minimized)
            press.minimize.push_back(w.number);
        else if (kept(w.number))
            stillKept.push_back(w.number);
    }
    if (press.minimize.empty()) {
        press.restore = std::move(stillKept);
        kept_.clear();
        return press;
    }
    // Filtering `windows` again keeps their order and drops closed ones. With 1 and 2 kept, 1
    // brought back and 3 minimized by the user, 1 is minimized and 1 and 2 stay kept.
    std::vector<std::uint32_t> next;
    for (const auto& w : windows)
        if (!w.minimized || std::ranges::find(stillKept, w.number) != stillKept.end())
            next.push_back(w.number);
    kept_ = std::move(next);
    return press;
}

} // namespace deze::platform

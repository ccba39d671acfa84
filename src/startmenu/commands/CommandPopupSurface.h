#pragma once

namespace deze {
class AppModel;
}

namespace deze::startmenu {

// The surface of the popup lists the custom commands and the Quickly Launch folders open: glass
// (a tinted fill, no blur here) at the glass strength, or the taskbar's own look; the window is
// opaque over glass and at "groupPopupOpacity" otherwise.
struct CommandPopupSurface {
    bool glass = false;
    double glassOpacity = 1.0;
    double windowOpacity = 1.0;

    static CommandPopupSurface of(const AppModel& model);
    friend bool operator==(const CommandPopupSurface&, const CommandPopupSurface&) = default;
};

} // namespace deze::startmenu

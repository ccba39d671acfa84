#pragma once

#include "platform/WindowServer.h"
#include "platform/x11/X11Clients.h"

namespace deze::x11 {

// The window server on X11: the managed clients in stacking order, and the EWMH desktops as
// desktop Spaces (Space id = desktop index + 1, since 0 means "no id"). There are no full-screen
// Spaces: a full-screen window stays on its desktop.
class X11WindowServer final : public platform::WindowServer {
public:
    explicit X11WindowServer(X11Clients& clients) : clients_(clients) { }

    std::optional<QList<platform::WindowInfo>> copyWindowList(
        std::uint32_t options, std::uint32_t relativeTo) override;
    std::optional<QList<std::uint32_t>> windowsInSpace(std::uint64_t spaceId) override;
    std::optional<QList<platform::DisplaySpaces>> managedDisplaySpaces() override;
    std::optional<std::uint64_t> currentSpaceId() override;
    // _NET_CURRENT_DESKTOP, as a pager asks for it.
    bool switchToSpace(std::uint64_t spaceId) override;

    static constexpr std::int64_t dockLayer = 20;
    static constexpr std::int64_t desktopLayer = platform::desktopWindowLayer;

private:
    X11Clients& clients_;
};

} // namespace deze::x11

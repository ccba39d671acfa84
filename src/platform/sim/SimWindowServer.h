#pragma once

#include "platform/WindowServer.h"

namespace deze::sim {

class SimDesktop;

// The window server's view of the simulated desktop: the stacking order and the Spaces.
class SimWindowServer final : public platform::WindowServer {
public:
    explicit SimWindowServer(SimDesktop& desktop) : desktop_(desktop) { }

    std::optional<QList<platform::WindowInfo>> copyWindowList(
        std::uint32_t options, std::uint32_t relativeTo) override;
    std::optional<QList<std::uint32_t>> windowsInSpace(std::uint64_t spaceId) override;
    std::optional<QList<platform::DisplaySpaces>> managedDisplaySpaces() override;
    std::optional<std::uint64_t> currentSpaceId() override;
    // Only with SimDesktop::directSpaceSwitching, as on a desktop that lets pagers switch.
    bool switchToSpace(std::uint64_t spaceId) override;

private:
    SimDesktop& desktop_;
};

} // namespace deze::sim

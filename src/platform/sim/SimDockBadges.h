#pragma once

#include "platform/DockBadges.h"

namespace deze::sim {

class SimDesktop;

// The simulated Dock: the application with the bundle identifier "com.apple.dock", read through
// the simulated Accessibility tree, as the other platform's Dock is.
class SimDockBadges final : public platform::DockBadges {
public:
    explicit SimDockBadges(SimDesktop& desktop) : desktop_(desktop) { }

    std::optional<Tree> dockTree() override;
    std::optional<QString> applicationBundleIdentifier(const QUrl& bundle) override;

private:
    SimDesktop& desktop_;
};

} // namespace deze::sim

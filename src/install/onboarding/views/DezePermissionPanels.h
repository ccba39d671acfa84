#pragma once

#include "install/onboarding/PermissionWindows.h"

namespace deze::platform {
class PanelWindows;
class Screens;
} // namespace deze::platform

namespace deze::install {

// The two panels of the permission onboarding: "Enable Deze Features", 640 wide, with its own
// title-less chrome, above normal windows on every desktop (dropped among them at the normal
// level); and the helper, 580 × 116, frameless and translucent, that never takes the focus.
class DezePermissionPanels final : public PermissionWindows {
public:
    DezePermissionPanels(platform::PanelWindows& panels, platform::Screens& screens);

    std::unique_ptr<PermissionWindow> makeSetupWindow(DezePermissionController& controller) override;
    std::unique_ptr<PermissionHelperWindow> makeHelperWindow(DezePermissionController& controller) override;
    bool modalWindowIsUp() const override;

private:
    platform::PanelWindows& panels_;
    platform::Screens& screens_;
};

} // namespace deze::install

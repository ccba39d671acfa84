#pragma once

#include <functional>

namespace deze {
class AppModel;
}
namespace deze::platform {
class Accessibility;
}

namespace deze::panels {

// The permission onboarding's window, as the reveal-time check needs it.
struct PermissionSetupHooks {
    std::function<bool()> windowIsOpen;
    std::function<void(bool reset)> showPermissionSetup;
};

// After a reveal of the taskbar, when `expertCheckPermissionsOnTaskbarReveal` is on: asks the
// system for the Accessibility trust, publishes it, and opens the permission set-up (without a
// reset) when the trust is gone and its window is not already open.
void recheckAccessibilityOnReveal(
    AppModel& model, platform::Accessibility& accessibility, const PermissionSetupHooks& hooks);

} // namespace deze::panels

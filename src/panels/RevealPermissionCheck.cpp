/*
 * Stores the trust in the model before deciding whether to open the set-up; with the setting off,
 * the stored trust stays as it was.
 */
#include "panels/RevealPermissionCheck.h"

#include "model/AppModel.h"
#include "platform/Accessibility.h"

namespace deze::panels {

void recheckAccessibilityOnReveal(
    AppModel& model, platform::Accessibility& accessibility, const PermissionSetupHooks& hooks)
{
    if (!model.expertCheckPermissionsOnTaskbarReveal())
        return;
    const bool trusted = accessibility.isProcessTrusted();
    model.set(state::accessibilityTrusted, trusted);
    if (trusted)
        return;
    // A missing windowIsOpen hook counts as a closed window.
    const bool open = hooks.windowIsOpen && hooks.windowIsOpen();
    if (!open && hooks.showPermissionSetup)
        hooks.showPermissionSetup(false);
}

} // namespace deze::panels

#pragma once

namespace deze::workspaces {

// What the model's start asks of the permission onboarding's flags; the installation side owns
// their rules and the composition hands them in. Main thread only.
class PermissionSetupFlags {
public:
    virtual ~PermissionSetupFlags() = default;

    // The onboarding is in use and its window still has to be shown.
    virtual bool isPermissionSetupPending() const = 0;
    // Asked only while the set-up is pending; may drop the pending state it no longer needs.
    virtual bool shouldPresentPermissionSetup(bool accessibilityTrusted) = 0;
};

} // namespace deze::workspaces

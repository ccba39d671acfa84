#pragma once

#include "workspaces/startup/PermissionSetupFlags.h"

#include <optional>

namespace deze {
class AppModel;
}

namespace deze::install {

// Whether the permission onboarding is in use and whether its window still has to be shown,
// across launches, in three settings of the table: `dezeUseNewPermissionOnboarding` (absent, or
// not a Boolean, reads as true), `dezePermissionSetupPending` and `dezePermissionSetupWasPresented`.
// Every write is synchronised at once, since a restart may follow. Main thread only.
class PermissionOnboarding final : public workspaces::PermissionSetupFlags {
public:
    // `legacyPermissionReset`: "--deze-legacy-permission-reset" was on the command line, which
    // switches the onboarding off for this launch whatever the settings say.
    PermissionOnboarding(AppModel& model, bool legacyPermissionReset);

    bool usesNewPermissionOnboarding() const;
    bool legacyPermissionReset() const { return legacyReset_; }
    bool isPermissionSetupPending() const override;
    bool shouldPresentPermissionSetup(bool accessibilityTrusted) override;
    // After a fresh install or an upgrade (`pending` true) or a developer run (false).
    void setPermissionOnboarding(bool pending);

    // The installer entry page's developer choice, taken by the next setPermissionOnboarding.
    void setPendingPermissionOnboardingChoice(bool usesNew) { pendingChoice_ = usesNew; }
    std::optional<bool> pendingPermissionOnboardingChoice() const { return pendingChoice_; }

    // The writers behind the permission window's environment.
    void markPending();
    void completed();
    void markPresented();

private:
    void forgetPendingSetup();

    AppModel& model_;
    bool legacyReset_;
    std::optional<bool> pendingChoice_;
};

} // namespace deze::install

#include "install/PermissionOnboarding.h"

#include "model/AppModel.h"
#include "platform/Defaults.h"

namespace deze::install {

namespace {
// Stored even when the value stands, so a key that was absent or unreadable is written.
template<SettingId I> void store(AppModel& model, SettingKey<I> key, bool value)
{
    model.set(key, value);
    model.persist(I);
}

// Back to its default and out of the user defaults: absent reads the same.
template<SettingId I> void remove(AppModel& model, SettingKey<I> key, bool absentValue)
{
    model.set(key, absentValue);
    model.persist(I); // the write that the synchronisation below waits for
    model.removeStoredValue(I);
}
} // namespace

PermissionOnboarding::PermissionOnboarding(AppModel& model, bool legacyPermissionReset)
    : model_(model), legacyReset_(legacyPermissionReset)
{ }

bool PermissionOnboarding::usesNewPermissionOnboarding() const
{
    return model_.dezeUseNewPermissionOnboarding();
}

bool PermissionOnboarding::isPermissionSetupPending() const
{
    return !legacyReset_ && usesNewPermissionOnboarding() && model_.dezePermissionSetupPending();
}

bool PermissionOnboarding::shouldPresentPermissionSetup(bool accessibilityTrusted)
{
    if (!usesNewPermissionOnboarding())
        return false;
    const bool pending = model_.dezePermissionSetupPending();
    if (!pending || !accessibilityTrusted)
        return pending;
    // Shown once even when Accessibility is there already (for Screen Recording).
    if (!model_.dezePermissionSetupWasPresented())
        return true;
    forgetPendingSetup();
    return false;
}

void PermissionOnboarding::setPermissionOnboarding(bool pending)
{
    const bool choice = pendingChoice_.value_or(usesNewPermissionOnboarding());
    store(model_, setting::dezeUseNewPermissionOnboarding, choice);
    store(model_, setting::dezePermissionSetupPending, choice && pending);
    remove(model_, setting::dezePermissionSetupWasPresented, false);
    model_.flushPendingWrites();
    pendingChoice_.reset();
}

void PermissionOnboarding::markPending()
{
    store(model_, setting::dezePermissionSetupPending, true);
    remove(model_, setting::dezePermissionSetupWasPresented, false);
    model_.flushPendingWrites();
}

void PermissionOnboarding::completed()
{
    forgetPendingSetup();
}

void PermissionOnboarding::markPresented()
{
    store(model_, setting::dezePermissionSetupWasPresented, true);
    model_.flushPendingWrites();
}

void PermissionOnboarding::forgetPendingSetup()
{
    remove(model_, setting::dezePermissionSetupPending, false);
    remove(model_, setting::dezePermissionSetupWasPresented, false);
    model_.flushPendingWrites();
}

} // namespace deze::install

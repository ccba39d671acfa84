/*
 * Checks how the permission setup is carried from one start to the next in three stored flags, and
 * who writes them: an install, a developer's choice and the permission window. The order matters,
 * since stored values have to be written before onboarding() first builds the model that reads
 * them. Expected results are read back from the defaults as well as from the object, which tells a
 * removed key from a stored false. The last two tests cover the step state's derived values and
 * the developer's menu items.
 */
#include "install/PermissionOnboarding.h"

#include "install/onboarding/DezePermissionState.h"
#include "install/views/DezePermissionMenuChoice.h"
#include "support/SimModelFixture.h"

#include <QAction>
#include <QComboBox>
#include <QActionGroup>
#include <QMenu>

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::StringLiterals;

namespace deze::install {
namespace {

// The keys are spelled out here, so renaming one in the program, which would leave values already
// stored unread, makes these tests fail.
const QString useNewKey = u"dezeUseNewPermissionOnboarding"_s;
const QString pendingKey = u"dezePermissionSetupPending"_s;
const QString presentedKey = u"dezePermissionSetupWasPresented"_s;

class PermissionOnboardingTest : public test::SimModelFixture {
protected:
    // The stored values, written before the model reads them; none leaves a key out.
    void store(const QString& key, std::optional<QVariant> value)
    {
        if (value) {
            ASSERT_TRUE(defaults().setValue(key, *value));
        }
    }
    // The argument counts only when the object is built; later calls return the same object
    // whatever they pass. A test that needs another value has to reset onboarding_ first.
    PermissionOnboarding& onboarding(bool legacy = false)
    {
        if (!onboarding_)
            onboarding_.emplace(model(), legacy);
        return *onboarding_;
    }
    std::optional<QVariant> stored(const QString& key) { return defaults().value(key); }

    std::optional<PermissionOnboarding> onboarding_;
};

// What the model's start finds and what it leaves behind, from the three stored flags, the
// Accessibility grant and the launch flag.
TEST_F(PermissionOnboardingTest, TheStartDecidesFromTheStoredFlags)
{
    const std::optional<QVariant> none;
    // The first five values after the name are what the start finds; the rest is what it must
    // answer and leave stored.
    struct Case {
        const char* name;
        std::optional<QVariant> useNew, pending, presented;
        bool trusted;
        bool legacy;
        bool usesNew, isPending, present;
        std::optional<QVariant> pendingAfter, presentedAfter;
    };
    // While the setup is pending, it is held back only when the grant exists and the window was
    // already presented. Row five lacks the grant and row six the presentation, so both show it;
    // row seven has both, so it does not, and its two keys are removed. In the "off" and launch
    // flag rows the setup is not pending, yet the stored key stays.
    const Case cases[] = {
        { "nothing stored", none, none, none, false, false, true, false, false, none, none },
        { "a text reads as in use", u"yes"_s, true, none, false, false, true, true, true, true, none },
        { "off", false, true, none, false, false, false, false, false, true, none },
        { "launch flag keeps the key", true, true, none, false, true, true, false, true, true, none },
        { "no grant: kept whatever was presented", none, true, true, false, false, true, true, true, true,
            true },
        { "granted, never presented: shown once", none, true, none, true, false, true, true, true, true,
            none },
        { "granted and presented: forgotten", none, true, true, true, false, true, true, false, none, none },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        (void)defaults().removePersistentDomain();
        // The onboarding object was built on the model, so it goes first. The model is built anew
        // after the values are stored, or it would not read them.
        onboarding_.reset();
        model_.reset();
        store(useNewKey, c.useNew);
        store(pendingKey, c.pending);
        store(presentedKey, c.presented);
        PermissionOnboarding& flags = onboarding(c.legacy);
        EXPECT_EQ(flags.usesNewPermissionOnboarding(), c.usesNew);
        // Has to be asked before shouldPresentPermissionSetup, which is no plain query: in the
        // last row it removes the pending key.
        EXPECT_EQ(flags.isPermissionSetupPending(), c.isPending);
        // The start asks only while pending; the launch flag's case asks all the same, to show the
        // rule itself does not look at the flag.
        EXPECT_EQ(flags.shouldPresentPermissionSetup(c.trusted), c.present);
        EXPECT_EQ(stored(pendingKey), c.pendingAfter);
        EXPECT_EQ(stored(presentedKey), c.presentedAfter);
    }
}

TEST_F(PermissionOnboardingTest, AnInstallStoresTheChoiceAndTheDevOldChoiceSticks)
{
    // Left over from an earlier setup. The install has to remove it, or a start with the grant
    // present would take the new setup as already shown and forget it.
    store(presentedKey, true);
    onboarding().setPermissionOnboarding(true);
    EXPECT_EQ(stored(useNewKey), QVariant(true)); // written though it was absent
    EXPECT_EQ(stored(pendingKey), QVariant(true));
    EXPECT_FALSE(stored(presentedKey));

    onboarding().setPendingPermissionOnboardingChoice(false); // "Dev - Old AP"
    onboarding().setPermissionOnboarding(true);
    // The developer's choice wins over the true that an install stored above, and the pending flag
    // follows it.
    EXPECT_EQ(stored(useNewKey), QVariant(false));
    EXPECT_EQ(stored(pendingKey), QVariant(false));
    EXPECT_FALSE(onboarding().pendingPermissionOnboardingChoice());
    // A later upgrade without a Dev choice keeps the older way.
    onboarding().setPermissionOnboarding(true);
    // The same call stored true when the key was absent; a stored false is kept.
    EXPECT_EQ(stored(useNewKey), QVariant(false));
    EXPECT_FALSE(onboarding().isPermissionSetupPending());

    // The developer's run without installing is never pending.
    onboarding().setPendingPermissionOnboardingChoice(true);
    onboarding().setPermissionOnboarding(false);
    EXPECT_EQ(stored(useNewKey), QVariant(true));
    EXPECT_EQ(stored(pendingKey), QVariant(false));
}

TEST_F(PermissionOnboardingTest, TheWindowsWritersCarryTheSetupToTheNextStart)
{
    onboarding().markPresented();
    EXPECT_EQ(stored(presentedKey), QVariant(true));
    onboarding().markPending(); // a reset changed a grant
    EXPECT_EQ(stored(pendingKey), QVariant(true));
    // Being presented again is what this allows: with the key still there, a start that finds the
    // grant would skip the setup.
    EXPECT_FALSE(stored(presentedKey));
    onboarding().markPresented();
    onboarding().completed();
    // Finishing removes the keys, whereas an install of the older way stores false.
    EXPECT_FALSE(stored(pendingKey));
    EXPECT_FALSE(stored(presentedKey));
    EXPECT_FALSE(onboarding().isPermissionSetupPending());
    // Written through at once: a restart may follow.
    const auto& domain = sim.defaults.domain(QString::fromLatin1(build::bundleIdentifier));
    // Equal contents mean that no change is left waiting to be written.
    EXPECT_EQ(domain.stored(), domain.dictionary());
}

TEST_F(PermissionOnboardingTest, TheDerivedValuesFollowTheStep)
{
    DezePermissionState state;
    state.setAccessibility(true);
    state.setScreenCapture(true);
    EXPECT_TRUE(state.canFinish());
    // The overview has no grant of its own, so this is false even with both granted.
    EXPECT_FALSE(state.currentStepGranted());
    state.setStep(DezePermissionState::Step::accessibility);
    // The grants are unchanged; leaving the overview is enough to rule out finishing.
    EXPECT_FALSE(state.canFinish());
    EXPECT_TRUE(state.currentStepGranted());
    state.setStep(DezePermissionState::Step::screenshots);
    state.setScreenCapture(false);
    // Accessibility is still granted, but this step looks only at its own grant.
    EXPECT_FALSE(state.currentStepGranted());
    state.setStep(DezePermissionState::Step::overview);
    state.setResetting(true);
    EXPECT_FALSE(state.canFinish());
}

TEST_F(PermissionOnboardingTest, TheDevItemsCheckWithoutChangingTheInstallMode)
{
    QActionGroup methods(nullptr);
    QAction fresh(u"Fresh Install"_s), upgrade(u"In-Place Upgrade"_s), uninstall(u"Uninstall"_s);
    for (QAction* method : { &fresh, &upgrade, &uninstall }) {
        method->setCheckable(true);
        // An action group is exclusive by default, so checking one method unchecks the others.
        // Triggering a Dev item must still end with the same method checked.
        methods.addAction(method);
    }
    upgrade.setChecked(true);
    QMenu devMenu;
    // Declared after the group and the menu it is given, so it is destroyed before them.
    DezePermissionMenuChoice choice(methods, devMenu, true);
    EXPECT_TRUE(choice.newItem()->isChecked());
    EXPECT_FALSE(choice.oldItem()->isChecked());
    // The menu was empty, so these are the separator and the two items.
    EXPECT_EQ(devMenu.actions().size(), 3);
    EXPECT_TRUE(devMenu.actions().front()->isSeparator());

    choice.oldItem()->trigger();
    EXPECT_FALSE(choice.usesNew());
    EXPECT_EQ(methods.checkedAction(), &upgrade);
    EXPECT_FALSE(choice.newItem()->isChecked());
    EXPECT_TRUE(choice.oldItem()->isChecked());

    // The method chosen later is the one kept.
    uninstall.setChecked(true);
    // Tells the choice which method is now in force; the next trigger must end with this one
    // checked and not the upgrade it kept before.
    choice.setInstallItem(&uninstall);
    choice.newItem()->trigger();
    EXPECT_TRUE(choice.usesNew());
    EXPECT_EQ(methods.checkedAction(), &uninstall);
    EXPECT_TRUE(choice.newItem()->isChecked());
    EXPECT_FALSE(choice.oldItem()->isChecked());
}

} // namespace
} // namespace deze::install

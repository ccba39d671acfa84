/*
 * Tests how the start-up chooses between running on, installing, upgrading, uninstalling and
 * quitting, and what it leaves in the settings. The recorded build and path are compared with the
 * running copy first; if they do not settle the matter, the scripted window answers and may fill
 * the hand-over object, which the later steps read. run() takes a decision through its waits and
 * finish() carries out what follows, in the order of the real start-up. The scripted steps just
 * log their names, so a preset shows up in the log and not in the settings.
 */
#include "appearance/AppColors.h"
#include "install/InstallRecord.h"
#include "install/InstallationDecision.h"
#include "install/InstallationSteps.h"
#include "install/InstallerHandOver.h"
#include "install/PermissionOnboarding.h"
#include "install/UninstallChecklistFixture.h"
#include "support/QuietColorsHost.h"
#include "tracking/icons/AppIcons.h"

#include <gtest/gtest.h>

namespace deze::install {

namespace {

// The window's answer and what the other subsystems were asked, by name.
class ScriptedSteps final : public InstallationSteps {
public:
    // The hook runs between the log entry and the answer, at the moment when a user would make
    // choices in the window. That is how tests put values into the hand-over object.
    InstallResult showInstallationOptionsWindow() override
    {
        calls.append(u"window"_s);
        if (beforeAnswer)
            beforeAnswer();
        return answer;
    }
    void exportUpgradeSnapshot() override { calls.append(u"snapshot"_s); }
    void applyInstallationPreset(const QString& name) override { calls.append(u"preset "_s + name); }
    void registerPackageType() override { calls.append(u"qpak"_s); }
    void applyDemoPreset() override { calls.append(u"demo"_s); }

    InstallResult answer = InstallResult::Quit;
    std::function<void()> beforeAnswer;
    QStringList calls;
};

class InstallationDecisionTest : public UninstallChecklistFixture {
protected:
    // Starts without a registered bundle path and without a login item, so a test that needs
    // either has to set it up itself.
    InstallationDecisionTest()
    {
        (void)defaults.remove(u"registeredDezeBundlePath"_s);
        sim.loginItems.setRegistered(false);
    }

    // Decides and runs the steps through their waits; true when the start-up goes on.
    std::optional<bool> run()
    {
        std::optional<bool> goOn;
        // Notes the login item before the steps run, because they may unregister it and an upgrade
        // has to know how things stood at the beginning.
        decision.noteLoginItem();
        decision.runInstallationSteps([&goOn](bool value) { goOn = value; });
        // Stops as soon as the callback has answered. After ten rounds without an answer the
        // result is empty, which equals neither true nor false and so fails the caller's check.
        for (int i = 0; i < 10 && !goOn; ++i)
            advance(1);
        return goOn;
    }
    // The steps after the registration, then the completion, as the start-up runs them.
    void finish()
    {
        // The question about opening at login can come up during these steps, so a test has to
        // queue its answer before it calls finish().
        decision.registerPackageTypeWhenChosen();
        decision.applyChosenPresetAfterFreshInstall();
        decision.storeDockRestartChoice();
        decision.completeStartUp();
    }
    void recordInstalled(const QString& build, const QString& path)
    {
        (void)defaults.setValue(installedBuildKey, build);
        (void)defaults.setValue(installedBundlePathKey, path);
    }

    // Fills the decision with the fixture's own objects; just the running copy varies, so a test
    // can build a second decision that shares the same settings and hand-over.
    InstallationDecision::Services services(InstalledCopies& running)
    {
        return { .model = model,
            .platform = platform(),
            .defaults = defaults,
            .alerts = alerts,
            .copies = running,
            .removals = removals,
            .checklist = checklist,
            .onboarding = onboarding,
            .iconReloads = tracking.iconReloads(),
            .permissions = tracking.permissions(),
            .customIcons = tracking.appIcons().customIcons(),
            .colors = colors,
            .steps = steps,
            .handOver = handOver,
            .requests = requests };
    }

    PermissionOnboarding onboarding { model, false };
    test::QuietColorsHost colorsHost;
    appearance::AppColors colors { model, tracking.appIcons().customIcons(), colorsHost };
    ScriptedSteps steps;
    InstallerHandOver handOver;
    // Declared last because its initialiser uses the members above, and members are built in the
    // order of their declaration.
    InstallationDecision decision { services(copies) };
};

TEST_F(InstallationDecisionTest, TheRecordsDecideWhetherTheWindowOpens)
{
    // An absent build or path means that the key is removed, while an empty path is a stored
    // value: build 7 with an empty path still passes for installed.
    struct Case {
        const char* name;
        std::optional<QString> build;
        std::optional<QString> path;
        std::vector<int> alertAnswers;
        InstallResult expected;
        bool windowShown;
    };
    const QString elsewhere = u"/somewhere/Deze.app"_s;
    const std::vector<Case> cases {
        { "a first start", std::nullopt, std::nullopt, {}, InstallResult::Quit, true },
        { "the same build and place", u"7"_s, runningCopy, {}, InstallResult::AlreadyInstalled, false },
        { "an empty recorded path", u"7"_s, u""_s, {}, InstallResult::AlreadyInstalled, false },
        { "the same build elsewhere, Cancel", u"7"_s, elsewhere, { shell::alertSecondButton }, InstallResult::Quit,
            false },
        { "the same build elsewhere, re-install", u"7"_s, elsewhere, { shell::alertFirstButton },
            InstallResult::DevJustRun, true },
        { "another build", u"6"_s, runningCopy, {}, InstallResult::DevJustRun, true },
    };
    for (const Case& c : cases) {
        defaults.remove(installedBuildKey);
        defaults.remove(installedBundlePathKey);
        if (c.build)
            (void)defaults.setValue(installedBuildKey, *c.build);
        if (c.path)
            (void)defaults.setValue(installedBundlePathKey, *c.path);
        steps.calls.clear();
        alerts.shown.clear();
        // The window is scripted with the expected result where it should open. Elsewhere the
        // answer stays Quit, which would spoil the AlreadyInstalled cases if the window opened
        // after all. In the "Cancel" case Quit comes from the alert, and the check of the window's
        // log entry tells the two apart.
        steps.answer = c.windowShown && c.expected != InstallResult::Quit ? c.expected : InstallResult::Quit;
        for (const int answer : c.alertAnswers)
            alerts.answer(answer);
        EXPECT_EQ(decision.checkInstallationState(), c.expected) << c.name;
        EXPECT_EQ(steps.calls.contains(u"window"_s), c.windowShown) << c.name;
        // The count of queued answers doubles as the count of expected alerts, so a case without
        // answers must show none.
        EXPECT_EQ(alerts.shown.size(), c.alertAnswers.size()) << c.name;
        if (!c.alertAnswers.empty()) {
            EXPECT_EQ(shownMessages().front(),
                u"You already have this version of Deze installed. Remove and re-install it?"_s);
        }
    }
}

TEST_F(InstallationDecisionTest, AnUnbundledBuildRunsAsItIs)
{
    // The program's path lies in no ".app" bundle. Nothing is recorded either, which for a bundled
    // copy would open the window.
    InstalledCopies unbundled { platform(), defaults, u"/work/build/bin/deze"_s };
    InstallationDecision plain { services(unbundled) };
    EXPECT_EQ(plain.checkInstallationState(), InstallResult::AlreadyInstalled);
    EXPECT_TRUE(steps.calls.isEmpty());
}

TEST_F(InstallationDecisionTest, QuittingFromTheWindowEndsTheStartUp)
{
    steps.answer = InstallResult::Quit;
    EXPECT_EQ(run(), false);
    EXPECT_EQ(requests.quits, 1);
    // Quitting must leave no build behind, or the next start would take this copy for installed.
    EXPECT_FALSE(defaults.contains(installedBuildKey));
}

TEST_F(InstallationDecisionTest, AFreshInstallWipesRecordsAndAppliesThePresetThenTheDemo)
{
    (void)defaults.setValue(u"taskbarLocation"_s, u"bottomL"_s);
    model.set(setting::taskbarLocation, u"bottomL"_s);
    // Two more copies lie in the folder, but the hand-over names the first alone for removal, so
    // the second has to survive.
    const QString old = makeCopy(applications(), u"Deze 2.app"_s);
    const QString kept = makeCopy(applications(), u"deze-old.app"_s);
    steps.answer = InstallResult::FreshInstall;
    steps.beforeAnswer = [&] {
        handOver.chosenPreset = u"Bottom Glass"_s;
        handOver.copiesToRemove = { old };
        handOver.restartDock = false;
        handOver.registerQPAK = true;
    };
    std::optional<bool> goOn;
    // Called directly and not through run(), to see that the callback has not answered before the
    // time advances.
    decision.runInstallationSteps([&goOn](bool value) { goOn = value; });
    EXPECT_EQ(goOn, std::nullopt) << "waits for the system after unregistering";
    advance(1.6);
    advance(3);
    ASSERT_EQ(goOn, true);

    // The chosen preset is applied later and is merely logged here, so "topL" can come from the
    // reset alone.
    EXPECT_EQ(model.taskbarLocation(), u"topL"_s) << "the settings went back to their defaults";
    EXPECT_FALSE(QFileInfo::exists(old));
    EXPECT_TRUE(QFileInfo::exists(kept)) << "left unticked";
    // This build and path are what the decision compares at the next start, where they lead to
    // AlreadyInstalled.
    EXPECT_EQ(defaults.value(installedBuildKey), QVariant(u"7"_s));
    EXPECT_EQ(defaults.value(installedBundlePathKey), QVariant(runningCopy));
    EXPECT_EQ(defaults.value(installedTaskbarProfileKey), QVariant(u"Bottom Glass"_s));
    EXPECT_EQ(model.lastUsedTaskbarPreset(), u"Bottom Glass"_s);
    EXPECT_EQ(defaults.value(showInitialTaskbarKey), QVariant(true));
    EXPECT_TRUE(onboarding.isPermissionSetupPending());
    const InstallRecord::Identity identity { sim.paths, id, std::nullopt, {} };
    // The profile is kept twice, in the settings and in the install record. Reading needs neither
    // a build nor a mirror callback, so both are left empty.
    EXPECT_EQ(InstallRecord::profileStore(identity)->read(InstallRecord::offeredProfiles), u"Bottom Glass"_s);

    // "Enable" in the login question.
    alerts.answer(shell::alertFirstButton);
    finish();
    // The demo comes after the chosen preset, so it is laid over it and not the other way round.
    EXPECT_EQ(steps.calls, (QStringList { u"window"_s, u"qpak"_s, u"preset Bottom Glass"_s, u"demo"_s }));
    // The choice in the hand-over is back at "Just Glass" once the steps are through.
    EXPECT_EQ(handOver.chosenPreset, u"Just Glass"_s);
    EXPECT_FALSE(model.restartDockOnStartup());
    EXPECT_EQ(defaults.value(u"restartDockOnStartup"_s), QVariant(false));
    EXPECT_EQ(shownMessages().back(), u"Open Deze at Login?"_s);
    EXPECT_TRUE(sim.loginItems.isRegistered());
}

TEST_F(InstallationDecisionTest, WithoutTheDemoBoxOnlyTheChosenPresetApplies)
{
    steps.answer = InstallResult::FreshInstall;
    steps.beforeAnswer = [&] {
        handOver.chosenPreset = u"Top Classic"_s;
        // The demo is wanted unless this is cleared: the test before did not touch it and got the
        // demo. The package type is the reverse and is registered on request only.
        handOver.presetPage.demoPresetWanted = false;
    };
    ASSERT_EQ(run(), true);
    alerts.answer(shell::alertSecondButton); // "Not Now"
    finish();
    EXPECT_EQ(steps.calls, (QStringList { u"window"_s, u"preset Top Classic"_s }));
    EXPECT_FALSE(sim.loginItems.isRegistered());
}

TEST_F(InstallationDecisionTest, AnUpgradeKeepsTheLocationUnlessAPresetWasPicked)
{
    struct Case {
        const char* name;
        bool picked;
        QString preset;
        QString location;
    };
    const std::vector<Case> cases {
        { "untouched", false, u"Just Glass"_s, u"leftL"_s },
        { "Top Classic", true, u"Top Classic"_s, u"topL"_s },
        { "Bottom Glass", true, u"Bottom Glass"_s, u"bottomL"_s },
    };
    for (const Case& c : cases) {
        // Needed in each round: the upgrade before has recorded build 7, and with that the next
        // decision would answer AlreadyInstalled without opening the window.
        recordInstalled(u"6"_s, runningCopy);
        model.set(setting::taskbarLocation, u"leftL"_s);
        steps.calls.clear();
        steps.answer = InstallResult::InPlaceUpgrade;
        steps.beforeAnswer = [&] {
            handOver.chosenPreset = c.preset;
            // This flag and not the preset's name tells whether the user picked something. In the
            // first case a preset is named, but the location stays "leftL".
            handOver.presetChanged = c.picked;
        };
        ASSERT_EQ(run(), true) << c.name;
        EXPECT_EQ(model.taskbarLocation(), c.location) << c.name;
        EXPECT_EQ(defaults.value(installedBuildKey), QVariant(u"7"_s)) << c.name;
        // The first upgrade finds no record and keeps the program's defaults; it records the
        // fallback, which the later ones keep.
        EXPECT_EQ(defaults.value(installedTaskbarProfileKey),
            QVariant(&c == &cases.front() ? u"App Defaults"_s : u"Bottom Glass"_s))
            << c.name;
        EXPECT_TRUE(steps.calls.contains(u"snapshot"_s)) << c.name;
        finish();
        // The log entries read "preset" and a name, so they are joined into one text to find the
        // word whatever the name is.
        EXPECT_FALSE(steps.calls.join(u' ').contains(u"preset"_s)) << c.name << ": no preset after an upgrade";
    }
}

TEST_F(InstallationDecisionTest, AnUpgradeThatBeganWithTheLoginItemRepointsIt)
{
    recordInstalled(u"6"_s, runningCopy);
    // Set before run(), which notes the state of the login item as its first act.
    sim.loginItems.setRegistered(true);
    steps.answer = InstallResult::InPlaceUpgrade;
    ASSERT_EQ(run(), true);
    finish();
    // Gives the renewed registration time to finish before the state is read.
    advance(2);
    EXPECT_TRUE(sim.loginItems.isRegistered());
    EXPECT_FALSE(shownMessages().contains(u"Open Deze at Login?"_s));
}

TEST_F(InstallationDecisionTest, ADeveloperRunRecordsNothingAndTheSameBuildTouchesNoDockChoice)
{
    steps.answer = InstallResult::DevJustRun;
    model.set(setting::restartDockOnStartup, true);
    handOver.restartDock = false;
    ASSERT_EQ(run(), true);
    EXPECT_FALSE(defaults.contains(installedBuildKey));
    decision.storeDockRestartChoice();
    EXPECT_FALSE(model.restartDockOnStartup()) << "the window's choice is stored";

    recordInstalled(u"7"_s, runningCopy);
    model.set(setting::restartDockOnStartup, true);
    // A new decision, so that the result of the developer run is not carried along. Build and path
    // now match, and the callback answers without any time passing.
    InstallationDecision again { services(copies) };
    std::optional<bool> goOn;
    again.runInstallationSteps([&goOn](bool value) { goOn = value; });
    EXPECT_EQ(goOn, true);
    again.storeDockRestartChoice();
    // The hand-over still says false, so the setting would have changed if the choice had been
    // stored here as well.
    EXPECT_TRUE(model.restartDockOnStartup()) << "nothing to install: the setting is left alone";
}

TEST_F(InstallationDecisionTest, UninstallOpensTheChecklistAndTheStartUpEnds)
{
    steps.answer = InstallResult::Uninstall;
    alerts.answer(shell::alertSecondButton); // the checklist's Cancel
    EXPECT_EQ(run(), false);
    EXPECT_EQ(shownMessages().size(), 1);
    // Cancelling the checklist does not lead back to the window: the start-up has already ended,
    // so the program quits.
    EXPECT_EQ(requests.quits, 1) << "nothing is left to show";
}

} // namespace

} // namespace deze::install

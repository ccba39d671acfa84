/*
 * Checks how permission requests, trust checks and privacy resets travel from the tracking object
 * to the model, the permission window and outside processes. The fixture hands a counting
 * controller to the tracking object, and the tests then read the counters, the model flags, the
 * simulated desktop and the recorded process runs. Reset outcomes depend on how tccutil is
 * scripted beforehand, so that script has to be in place before the reset is called. Time is
 * simulated as well, and delayed effects such as quitting appear after advance().
 */
#include "TrackingFixture.h"

#include "support/ScriptedAlerts.h"
#include "tracking/actions/PermissionController.h"
#include "tracking/actions/Permissions.h"

namespace deze::test {
namespace {

// The permission window as a script: presentations are counted, the window opens on demand.
class FakeController final : public tracking::PermissionController {
public:
    bool hasWindow() const override { return window; }
    bool isResetting() const override { return resetting; }
    void bringWindowToFront() override { ++broughtForward; }
    void present() override { ++presented; }
    void confirmReset() override { ++resetsConfirmed; }

    bool window = false;
    bool resetting = false;
    int broughtForward = 0;
    int presented = 0;
    int resetsConfirmed = 0;
};

class PermissionsTest : public TrackingFixture {
protected:
    PermissionsTest()
    {
        // The controller member is fully constructed before this body runs, so its address can be
        // handed out here.
        makeTracking({ .permissionController = &controller });
        // Requests are held back until start-up is ready; the test for early requests turns this
        // off again.
        model().set(state::permissionStartupReady, true);
    }
    // Joins the arguments of each recorded tccutil run into one string, such as "reset
    // ScreenCapture com.example.Deze", in the order of the requests.
    QStringList tccRuns() const
    {
        QStringList runs;
        for (const auto& request : sim.processes.requests())
            if (request.program.endsWith(u"tccutil"))
                runs.append(request.arguments.join(u' '));
        return runs;
    }

    FakeController controller;
};

TEST_F(PermissionsTest, OnlyTheFirstTrustCheckMayPrompt)
{
    // The first check prompts but still records no trust, because the grant arrives with the
    // prompt. The later checks pick it up without prompting, which leaves the count at 1.
    desktop().setTrusted(false);
    desktop().grantTrustOnPrompt = true;
    tracking().checkAccessibilityTrust();
    EXPECT_FALSE(model().accessibilityTrusted());
    tracking().checkAccessibilityTrust();
    tracking().checkAccessibilityTrust();
    EXPECT_TRUE(model().accessibilityTrusted());
    EXPECT_EQ(desktop().trustPrompts(), 1);
}

TEST_F(PermissionsTest, ScreenCaptureRequestsTakeTheWindowOrTheDirectPath)
{
    desktop().screenCaptureGranted = false;
    tracking().permissions().requestScreenCaptureAccess();
    EXPECT_EQ(controller.presented, 1);
    EXPECT_EQ(desktop().screenCaptureRequests, 0);

    // A start with the legacy reset asks directly, without the window.
    makeTracking({ .legacyPermissionReset = true, .permissionController = &controller });
    tracking().permissions().requestScreenCaptureAccess();
    tracking().permissions().requestScreenCaptureAccess();
    EXPECT_EQ(desktop().screenCaptureRequests, 1) << "asked directly once a run";
    // The same controller serves both tracking objects, so this 1 is still the presentation from
    // the first half.
    EXPECT_EQ(controller.presented, 1);
    EXPECT_FALSE(model().screenCaptureTrusted());
    desktop().screenCaptureGranted = true;
    tracking().permissions().requestScreenCaptureAccess();
    EXPECT_TRUE(model().screenCaptureTrusted());
}

TEST_F(PermissionsTest, RequestsBeforeStartUpAreFoldedAndQuickRequestsOpenOneWindow)
{
    model().set(state::permissionStartupReady, false);
    tracking().showPermissionSetup(true);
    // A later request without a reset must not cancel the reset asked for by the earlier one.
    tracking().showPermissionSetup(false);
    EXPECT_EQ(controller.presented, 0);
    EXPECT_TRUE(model().permissionSetupWaitingForStartup());
    EXPECT_TRUE(model().permissionResetWaitingForStartup());

    model().set(state::permissionStartupReady, true);
    // present() leaves window false, so the second request still finds no window. The count of 1
    // shows that it joins the first presentation, and its reset is carried along.
    tracking().showPermissionSetup(false);
    tracking().showPermissionSetup(true);
    EXPECT_EQ(controller.presented, 1);
    EXPECT_TRUE(controller.resetOnPresentation);

    controller.window = true;
    tracking().showPermissionSetup(true);
    EXPECT_EQ(controller.broughtForward, 1);
    EXPECT_EQ(controller.resetsConfirmed, 1);
    // While a reset is running, another request must not confirm a second one.
    controller.resetting = true;
    tracking().showPermissionSetup(true);
    EXPECT_EQ(controller.resetsConfirmed, 1);
}

TEST_F(PermissionsTest, TheWindowsCallbacksReachTheModel)
{
    tracking().showPermissionSetup(false);
    // The controller holds its owner weakly; the locked pointer keeps it alive for the calls
    // below.
    const auto owner = controller.owner.lock();
    ASSERT_TRUE(owner);
    owner->permissionStatusChanged(true, true);
    EXPECT_TRUE(model().screenCaptureTrusted());

    EXPECT_TRUE(owner->canChangePermissions());
    model().set(state::workspaceCloseSequenceActive, true);
    EXPECT_FALSE(owner->canChangePermissions());
    // Exactly one alert: the permitted call above was silent, and the refused one explained
    // itself.
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].alert.messageText, u"A window close is still in progress");

    int restarts = 0;
    model().notificationCenter().observe(
        tracking::Permissions::restartNotification, &model(), [&] { ++restarts; });
    owner->restartForPermissions();
    EXPECT_TRUE(model().accessibilityGrantRestartRequested());
    EXPECT_EQ(restarts, 1);

    owner->useDirectMethod();
    EXPECT_TRUE(desktop().actions().contains(QStringLiteral(
        "open-url x-apple.systempreferences:com.apple.preference.security?Privacy_Accessibility")));
}

TEST_F(PermissionsTest, ResetsClearTheFlagsOnlyWhenEveryRunSucceeded)
{
    model().set(state::screenCaptureTrusted, true);
    // With nothing selected the reset succeeds without starting a process.
    EXPECT_TRUE(tracking().permissions().resetSelectedPrivacyGrants(false, false));
    EXPECT_TRUE(tccRuns().isEmpty());

    // Not installed: nothing was reset, so nothing is claimed.
    EXPECT_FALSE(tracking().permissions().resetSelectedPrivacyGrants(true, true));
    EXPECT_TRUE(model().accessibilityTrusted());
    EXPECT_TRUE(model().screenCaptureTrusted());

    // The exit code is 0 but the run takes 5 seconds, so success needs a timely end as well as a
    // clean exit.
    sim.processes.on(
        QStringLiteral("/usr/bin/tccutil"), sim::ScriptedProcesses::exits(0, {}, platform::seconds(5)));
    EXPECT_FALSE(tracking().permissions().resetPrivacyGrants()) << "timed out";
    EXPECT_TRUE(model().accessibilityTrusted());

    sim.processes.on(QStringLiteral("/usr/bin/tccutil"), sim::ScriptedProcesses::exits(0));
    // The failed attempts above are recorded too; counting them first lets mid() return just the
    // new runs.
    const auto before = tccRuns().size();
    EXPECT_TRUE(tracking().permissions().resetSelectedPrivacyGrants(false, true));
    EXPECT_TRUE(model().accessibilityTrusted());
    EXPECT_FALSE(model().screenCaptureTrusted());
    const auto runs = tccRuns().mid(before);
    // One selected service gives two runs, first for the running bundle identifier and then for
    // the fixed one.
    EXPECT_EQ(runs,
        (QStringList {
            QStringLiteral("reset ScreenCapture ") + tracking::Permissions::runningBundleIdentifier(),
            QStringLiteral("reset ScreenCapture com.example.Deze") }));
    EXPECT_TRUE(tracking().permissions().resetPrivacyGrants());
    EXPECT_FALSE(model().accessibilityTrusted());
}

TEST_F(PermissionsTest, TheConfirmedResetRelaunchesWithTheLegacyFlagAndQuits)
{
    // The second button declines, so no relaunch is started.
    alerts.answer(shell::alertSecondButton);
    tracking().permissions().confirmPermissionReset();
    EXPECT_TRUE(sim.processes.detached().empty());

    sim.processes.on(QStringLiteral("/usr/bin/tccutil"), sim::ScriptedProcesses::exits(0));
    alerts.answer(shell::alertFirstButton);
    tracking().permissions().confirmPermissionReset();
    EXPECT_EQ(alerts.shown.back().alert.messageText, u"Reset Deze Permissions?");
    ASSERT_EQ(sim.processes.detached().size(), 1u);
    const auto& relaunch = sim.processes.detached().front();
    EXPECT_EQ(relaunch.program, u"/bin/sh");
    ASSERT_EQ(relaunch.arguments.size(), 5);
    EXPECT_EQ(relaunch.arguments[3], sim.processes.ownExecutable());
    EXPECT_EQ(relaunch.arguments[4], u"--deze-legacy-permission-reset");
    // The executable path travels as a separate argument and stays out of the shell text, so
    // spaces or quotes in it are not parsed by the shell.
    EXPECT_FALSE(relaunch.arguments[1].contains(sim.processes.ownExecutable()));
    // The relaunch is already started while the quit waits: none at 0.3 s, one by 0.4 s.
    advance(0.3);
    EXPECT_EQ(requests.quits, 0);
    advance(0.1);
    EXPECT_EQ(requests.quits, 1);
}

TEST_F(PermissionsTest, AFailedConfirmedResetKeepsTheProgramRunning)
{
    alerts.answer(shell::alertFirstButton);
    tracking().permissions().confirmPermissionReset();
    // Well past the 0.4 s by which a successful reset has quit, so a late quit would show here.
    advance(1.0);
    EXPECT_TRUE(sim.processes.detached().empty());
    EXPECT_EQ(requests.quits, 0);
    EXPECT_TRUE(model().accessibilityTrusted());
}

} // namespace
} // namespace deze::test

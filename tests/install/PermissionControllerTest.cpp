/*
 * Drives the permission window's controller through presenting, opening panes, finishing,
 * resetting and closing, and checks what it asks of its windows, alerts, system and owner. A test
 * changes the fixture's grants or answers, calls the controller, then uses advance() to run what
 * is due in simulated time and settle() to collect a background reset. Alert answers have to be
 * queued before the call that asks. Two tests go below the controller: one checks the tool runs
 * behind a reset, the other how a background job hands its result back.
 */
#include "install/onboarding/BackgroundRunner.h"
#include "install/onboarding/DezePermissionController.h"
#include "install/onboarding/PermissionWindows.h"
#include "PermissionFixture.h"
#include "support/QuietRequests.h"
#include "support/ScriptedAlerts.h"
#include "tracking/actions/Permissions.h"
#include "support/SimModelFixture.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

namespace deze::install {
namespace {

using Step = DezePermissionState::Step;

using PermissionControllerTest = test::PermissionFixture;
using test::RecordedWindows;

TEST_F(PermissionControllerTest, TheStepsFollowThePanesAndTheGrants)
{
    // Both grants are false in the fixture by default, so the window opens with nothing granted.
    presented();
    EXPECT_EQ(flags, QStringList { u"presented"_s });
    EXPECT_TRUE(controller().hasPresentedThisLaunch());
    controller().openAccessibility();
    EXPECT_EQ(controller().state().step(), Step::accessibility);
    EXPECT_FALSE(windows.floating);
    EXPECT_EQ(windows.openHelpers, 1);
    EXPECT_EQ(anchors, QStringList { u"Privacy_Accessibility"_s });
    // Granted in the pane: back within one poll.
    accessibility = true;
    // The poll reads the fixture's new value by itself; the controller is not told of the grant.
    advance(0.75);
    EXPECT_EQ(controller().state().step(), Step::overview);
    EXPECT_TRUE(windows.floating);
    // The count falls in the recorded helper's destructor, so 0 shows that the controller released
    // the window and did not merely hide it.
    EXPECT_EQ(windows.openHelpers, 0);

    // The Back button of the helper.
    controller().openScreenRecording();
    EXPECT_EQ(controller().state().step(), Step::screenshots);
    // Opening the pane is enough to set this, although the grant is still missing and nothing was
    // dragged.
    EXPECT_TRUE(controller().screenDragAttempted());
    controller().returnToOverview();
    EXPECT_EQ(controller().state().step(), Step::overview);
    EXPECT_EQ(windows.openHelpers, 0);

    // The link only opens the pane and drops the window among the others.
    anchors.clear();
    controller().openAccessibilityDirectly();
    EXPECT_EQ(anchors, QStringList { u"Privacy_Accessibility"_s });
    EXPECT_EQ(controller().state().step(), Step::overview);
    EXPECT_FALSE(windows.floating);
    EXPECT_EQ(windows.openHelpers, 0);
}

TEST_F(PermissionControllerTest, ScreenRecordingAlreadyGrantedOnlyRefreshes)
{
    presented();
    // Granted after the presentation and with no time passing, so no poll has seen it.
    // openScreenRecording has to read the status afresh to stay on the overview and ask for no
    // pane.
    screen = true;
    controller().openScreenRecording();
    EXPECT_EQ(controller().state().step(), Step::overview);
    EXPECT_FALSE(controller().screenDragAttempted());
    EXPECT_TRUE(controller().state().screenCapture());
    EXPECT_TRUE(anchors.isEmpty());
}

// Whether finishing restarts the program, from the grants at presentation and what followed.
TEST_F(PermissionControllerTest, FinishingRestartsOnlyForNewGrants)
{
    struct Case {
        const char* name;
        bool accessibilityAtStart, screenAtStart;
        bool visitScreenPane;
        bool accessibilityLater, screenLater;
        int continueWithout; // the alert's answer when Screen Recording is missing, or 0
        bool restart;
    };
    // Traced by row: in the first nothing changes, so restarts stays 0. In the second
    // accessibility goes from false to true. In the third screen is false from start to end, so
    // the restart comes from having opened its pane and not from a changed grant. In the fourth
    // screen goes from false to true without a visit to the pane.
    const Case cases[] = {
        { "both from the start", true, true, false, true, true, 0, false },
        { "Accessibility missing at presentation", false, true, false, true, true, 0, true },
        { "only the Screen Recording pane, then Continue Without", true, false, true, true, false,
            shell::alertSecondButton, true },
        { "Screen Recording granted later", true, false, false, true, true, 0, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The next controller() call builds a new controller that has seen no earlier grants. The
        // counters and flags belong to the fixture and outlive it, so they are cleared by hand.
        controller_.reset();
        restarts = 0;
        flags.clear();
        accessibility = c.accessibilityAtStart;
        screen = c.screenAtStart;
        presented();
        if (c.visitScreenPane) {
            controller().openScreenRecording();
            controller().returnToOverview();
        }
        accessibility = c.accessibilityLater;
        screen = c.screenLater;
        if (c.continueWithout)
            alerts.answer(c.continueWithout);
        // No time has passed since the grants changed, so finish() cannot rely on a poll having
        // picked them up.
        controller().finish();
        EXPECT_TRUE(flags.contains(u"completed"_s));
        EXPECT_TRUE(controller().closing());
        // finish() only marks the controller as closing; the window goes in this turn of the
        // scheduler and the restart comes in the next, which is why advance(0) is called twice.
        // The fixture still holds the owner object, so an expired owner means that the controller
        // dropped its reference.
        advance(0);
        EXPECT_FALSE(controller().hasWindow());
        // The restart comes after the window is gone, by the callback set before the teardown.
        EXPECT_TRUE(controller().owner.expired());
        advance(0);
        EXPECT_EQ(restarts, c.restart ? 1 : 0);
    }
}

TEST_F(PermissionControllerTest, AllowScreenRecordingInTheFinishAlertKeepsTheWindow)
{
    // With Accessibility granted and Screen Recording missing, finish() has one thing to ask
    // about. The first button leads to the Screen Recording step instead of closing.
    accessibility = true;
    presented();
    alerts.answer(shell::alertFirstButton);
    controller().finish();
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].alert.messageText, u"Screen Recording Is Required"_s);
    EXPECT_EQ(controller().state().step(), Step::screenshots);
    EXPECT_FALSE(controller().closing());
    // Neither "completed" nor "pending" was written, so the setup is still under way.
    EXPECT_TRUE(flags == QStringList { u"presented"_s });
}

TEST_F(PermissionControllerTest, TheCloseBoxIsRefusedWhileResettingAndRestartsWhenDue)
{
    presented();
    // Set directly on the state, so the refusal can be checked without a reset job running.
    controller().state().setResetting(true);
    EXPECT_FALSE(controller().windowShouldClose(controller().window()));
    EXPECT_FALSE(controller().closing());
    controller().state().setResetting(false);

    // A reset that changed a grant: the close box is the main button.
    resetResult = { { u"ScreenCapture"_s }, true };
    // A failure beside a change leaves the window open with a restart due. With no failure the
    // window would close by itself and there would be no close box left to test.
    alerts.answer(shell::alertFirstButton);
    controller().confirmReset();
    settle();
    ASSERT_TRUE(controller().restartRequired());
    // The answer is false although the window does close: the controller takes it down itself in
    // the first turn and restarts in the second.
    EXPECT_FALSE(controller().windowShouldClose(controller().window()));
    advance(0);
    advance(0);
    EXPECT_EQ(restarts, 1);
    EXPECT_FALSE(controller().hasWindow());

    // Without a restart due it only closes; the onboarding stays pending.
    controller_.reset();
    flags.clear();
    presented();
    EXPECT_TRUE(controller().windowShouldClose(nullptr)); // not its window
    EXPECT_FALSE(controller().closing());
    EXPECT_FALSE(controller().windowShouldClose(controller().window()));
    advance(0);
    EXPECT_FALSE(controller().hasWindow());
    EXPECT_FALSE(flags.contains(u"completed"_s));
}

TEST_F(PermissionControllerTest, OnePresentationWaitsOutAModalAlertAndKeepsTheReset)
{
    // The two flags below are what a requester sets before present(). A modal window is up when
    // the first turn comes.
    windows.modal = true;
    controller().presentationQueued = true;
    controller().resetOnPresentation = true;
    controller().present();
    // Each 0.15 s turn finds the modal window and has to put the presentation off without dropping
    // it, so nothing has been made after two.
    advance(0.15);
    advance(0.15);
    EXPECT_EQ(windows.made, 0);
    windows.modal = false;
    alerts.answer(shell::alertSecondButton); // the reset question: "Cancel"
    advance(0.15);
    EXPECT_EQ(windows.made, 1);
    EXPECT_FALSE(controller().presentationQueued);
    // The reset question comes one turn after the window. Asking uses up resetOnPresentation even
    // though the answer was Cancel.
    advance(0);
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].alert.messageText, u"Reset Deze Permissions?"_s);
    EXPECT_FALSE(controller().resetOnPresentation);
}

// The helper's width is the settings window's width less 12 on each side, held between 400 and
// 580: 600 gives 576, 900 gives 876 and so 580, 300 gives 276 and so 400.
TEST_F(PermissionControllerTest, TheHelperSitsInsideTheSettingsWindowsLowerEdge)
{
    // Here y grows upwards, so QRectF's top(), the smaller y, is the lower edge on the screen.
    // That is why 12 above a bottom of 300 is 312.
    const QRectF wide(0, 0, 2560, 1440);
    // A 600-wide window: 576 wide, centred on it, 12 above its bottom.
    const QRectF frame = DezePermissionController::helperPanelFrame({ 1000, 300, 600, 500 }, wide);
    EXPECT_EQ(frame, QRectF(1012, 312, 576, 116));
    // A window on a second screen to the right: inside that screen, at most 580 wide.
    const QRectF second(2560, 0, 1920, 1080);
    // Centred on this window, a 580-wide helper would run from 4360 to 4940, past the screen's
    // right edge at 4480. It has to move left until it ends at 4468 or earlier.
    const QRectF there = DezePermissionController::helperPanelFrame({ 4200, 10, 900, 700 }, second);
    EXPECT_EQ(there.width(), 580);
    EXPECT_LE(there.right(), second.right() - 12);
    EXPECT_GE(there.top(), second.top() + 12);
    // A small window never makes it narrower than 400.
    EXPECT_EQ(DezePermissionController::helperPanelFrame({ 100, 100, 300, 300 }, wide).width(), 400);
}

// The reset: what it reports and what it leaves for the next start.
TEST_F(PermissionControllerTest, TheResetReportsWhatFailed)
{
    struct Case {
        const char* name;
        DezePermissionResetResult result;
        QString message;
        bool restartRequired;
        bool closes;
    };
    // Two rules show in the rows: a restart is due exactly when something changed, and the window
    // closes by itself only when something changed and nothing failed. A partial failure therefore
    // keeps its message on show.
    const Case cases[] = {
        { "both reset", { {}, true }, u"Resetting Accessibility and Screen Recording\u2026"_s, true, true },
        { "Screen Recording failed", { { u"ScreenCapture"_s }, true },
            u"Could not reset: ScreenCapture. No success is assumed. Restart Deze to refresh the permission state."_s,
            true, false },
        { "both failed", { { u"Accessibility"_s, u"ScreenCapture"_s }, false },
            u"Could not reset: Accessibility, ScreenCapture. No success is assumed. You can retry or cancel."_s,
            false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        controller_.reset();
        restarts = 0;
        flags.clear();
        accessibility = screen = true;
        resetResult = c.result;
        presented();
        // Opens a pane first, so that the checks below can see the reset return to the overview
        // and drop the helper.
        controller().openAccessibility();
        alerts.answer(shell::alertFirstButton);
        controller().confirmReset();
        // The alert is answered inside confirmReset, but the job's result arrives only through
        // settle(), so the state has to read as resetting in between.
        EXPECT_TRUE(controller().state().resetting());
        EXPECT_EQ(controller().state().step(), Step::overview);
        EXPECT_EQ(windows.openHelpers, 0);
        // A second request while it runs asks nothing.
        const auto asked = alerts.shown.size();
        controller().confirmReset();
        EXPECT_EQ(alerts.shown.size(), asked);
        settle();
        EXPECT_FALSE(controller().state().resetting());
        EXPECT_EQ(controller().state().message(), c.message);
        EXPECT_EQ(controller().restartRequired(), c.restartRequired);
        EXPECT_EQ(flags.contains(u"pending"_s), c.result.changedAny);
        // The fixture's grants stay true throughout, so the false values below do not come from
        // the system: after a change the controller itself treats both as missing and tells its
        // owner so.
        if (c.result.changedAny) {
            EXPECT_FALSE(controller().state().accessibility());
            EXPECT_EQ(statuses.back(), std::make_pair(false, false));
        }
        advance(0);
        advance(0);
        EXPECT_EQ(controller().hasWindow(), !c.closes);
        EXPECT_EQ(restarts, c.closes ? 1 : 0);
        // The poll keeps the grants shown missing until the restart.
        if (c.restartRequired && !c.closes) {
            advance(0.75);
            EXPECT_FALSE(controller().state().accessibility());
        }
    }
}

TEST_F(PermissionControllerTest, CancelledResetLeavesTheStateAndTheHelper)
{
    presented();
    controller().openAccessibility();
    alerts.answer(shell::alertSecondButton);
    controller().confirmReset();
    EXPECT_FALSE(controller().state().resetting());
    EXPECT_EQ(controller().state().step(), Step::accessibility);
    EXPECT_EQ(windows.openHelpers, 1);
    // A refusal of the callback asks nothing at all.
    mayChange = false;
    // The owner's canChangePermissions guards both calls that follow. No alert answer is queued
    // for them.
    const auto asked = alerts.shown.size();
    controller().confirmReset();
    controller().useDirectMethod();
    EXPECT_EQ(alerts.shown.size(), asked);
    EXPECT_FALSE(controller().closing());
    mayChange = true;
    controller().returnToOverview();
    controller().useDirectMethod();
    advance(0);
    // A count of exactly 1 also shows that the refused call above never reached the owner.
    EXPECT_EQ(directMethods, 1);
    EXPECT_FALSE(controller().hasWindow());
}

// Window tracking's entry: two requests before the presentation give one window, and the reset
// asked by the second is asked once the window is up.
TEST_F(PermissionControllerTest, TrackingsRequestsOpenOneWindowAndKeepTheReset)
{
    deze::test::QuietRequests requests;
    tracking::Permissions permissions(model(), platform(), alerts, requests, &controller(), {});
    model().set(state::permissionStartupReady, true);
    permissions.showPermissionSetup(false);
    // This comes before the 0.15 s turn that opens the window, so it adds its wish for a reset to
    // the presentation already queued and does not start a second one.
    permissions.showPermissionSetup(true);
    EXPECT_TRUE(controller().resetOnPresentation);
    alerts.answer(shell::alertSecondButton); // "Cancel"
    advance(0.15);
    advance(0);
    EXPECT_EQ(windows.made, 1);
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].alert.messageText, u"Reset Deze Permissions?"_s);
    // With the window up a request brings it forward and asks again.
    const int fronts = windows.fronts;
    alerts.answer(shell::alertSecondButton);
    // With the window up the question is asked inside the call, so no advance() is needed before
    // counting the alerts.
    permissions.showPermissionSetup(true);
    EXPECT_EQ(windows.fronts, fronts + 1);
    EXPECT_EQ(alerts.shown.size(), 2u);
    EXPECT_EQ(windows.made, 1);
}

TEST(PermissionResetTest, EachServiceRunsTheToolWithItsLimits)
{
    deze::test::TempHome home;
    sim::SimPlatform sim { home.path() };
    // Accessibility hangs (stopped at the limit), Screen Recording exits 1 at once.
    sim.processes.on(u"/usr/bin/tccutil"_s, [](const platform::ProcessRequest& request) {
        // The service is the second argument, after "reset". value() gives an empty string for a
        // missing index, where at() would assert.
        if (request.arguments.value(1) == u"Accessibility")
            return sim::ScriptedProcesses::Reply { { platform::ProcessResult::Status::TimedOut, -1, {}, {} }, {} };
        return sim::ScriptedProcesses::Reply { { platform::ProcessResult::Status::Exited, 1, {}, {} }, {} };
    });
    const auto result = resetPermissions(sim.processes, u"com.dezesoftware.deze"_s);
    EXPECT_EQ(result.failures, (QStringList { u"Accessibility"_s, u"ScreenCapture"_s }));
    EXPECT_FALSE(result.changedAny);
    // Two requests show that the time-out on the first service does not keep the second from being
    // tried.
    ASSERT_EQ(sim.processes.requests().size(), 2u);
    const auto& first = sim.processes.requests()[0];
    EXPECT_EQ(first.arguments, (QStringList { u"reset"_s, u"Accessibility"_s, u"com.dezesoftware.deze"_s }));
    // The scripted tool reports the time-out itself, so the limits are checked as values in the
    // request and no real time passes.
    EXPECT_EQ(first.timeout, platform::seconds(3.0));
    EXPECT_EQ(first.terminateGrace, platform::seconds(0.5));

    // One that works; and none without an identifier.
    sim.processes.on(u"/usr/bin/tccutil"_s, sim::ScriptedProcesses::exits(0));
    EXPECT_EQ(resetPermissions(sim.processes, u"com.dezesoftware.deze"_s), (DezePermissionResetResult { {}, true }));
    // An empty identifier has to fail before a process is started, so the number of requests must
    // stay the same.
    const auto before = sim.processes.requests().size();
    EXPECT_EQ(resetPermissions(sim.processes, QString()).failures,
        QStringList { u"The running application's bundle identifier is missing."_s });
    EXPECT_EQ(sim.processes.requests().size(), before);
}

TEST_F(PermissionControllerTest, TheRunnerResumesOnlyAfterTheJobRan)
{
    QObject context;
    // The optionals tell a job or callback that has not run from one that gave a value.
    std::optional<Qt::HANDLE> ranOn;
    std::optional<int> got;
    run<int>(
        model(), DezeWorkPriority::background,
        [&ranOn] {
            ranOn = QThread::currentThreadId();
            return 7;
        },
        &context, [&got](int value) { got = value; });
    EXPECT_FALSE(got); // never inside the call, even for an instant job
    settle();
    ASSERT_TRUE(got);
    EXPECT_EQ(*got, 7);
    // The worker thread writes ranOn without a lock, so it may be read only after settle() has
    // waited for the job.
    ASSERT_TRUE(ranOn);
    EXPECT_NE(*ranOn, QThread::currentThreadId());
}

} // namespace
} // namespace deze::install

/*
 * Guides the user through granting Accessibility and Screen Recording, and through resetting them.
 * presentWindow() starts a poll that feeds the current grants into state_; opening a step shows
 * its settings page and a helper panel, and the poll leads back to the overview once that step is
 * granted. finish(), useDirectMethod(), a reset without failures and closing the window leave
 * through closeAndRun(), which defers tearDown() and then runs a follow-up such as the restart.
 * closing_, restartRequired_ and the state's resetting flag keep these paths from interfering with
 * each other.
 */
#include "install/onboarding/DezePermissionController.h"

#include "install/onboarding/BackgroundRunner.h"
#include "install/onboarding/PermissionWindows.h"
#include "model/AppModel.h"
#include "platform/Screens.h"
#include "shell/Alerts.h"

#include <algorithm>

namespace deze::install {

namespace {
// The poll also moves the helper, so its period is how far the helper can lag behind a settings
// window being dragged. helperHeight is both the height given to the panel and the one used to
// keep it on the screen.
constexpr double pollSeconds = 0.75;
constexpr double pollToleranceSeconds = 0.15;
constexpr double presentationRetrySeconds = 0.15;
constexpr double helperHeight = 116;

using Step = DezePermissionState::Step;
} // namespace

DezePermissionController::DezePermissionController(Services services)
    : services_(std::move(services))
{
    if (services_.currentEnvironment)
        environment_ = services_.currentEnvironment();
}

DezePermissionController::~DezePermissionController() = default;

void DezePermissionController::bringWindowToFront()
{
    if (window_)
        window_->bringToFront();
}

void DezePermissionController::present()
{
    // Taken anew for each presentation, so the window works with the current environment and not
    // with the one from construction.
    if (services_.currentEnvironment)
        environment_ = services_.currentEnvironment();
    schedulePresentationAttempt();
}

void DezePermissionController::schedulePresentationAttempt()
{
    presentationAttempt_ = services_.scheduler.singleShot(
        platform::seconds(presentationRetrySeconds), [this] { attemptPresentation(); });
}

void DezePermissionController::attemptPresentation()
{
    // closeAndRun() clears the flag, which makes an attempt still waiting in the scheduler do
    // nothing.
    if (!presentationQueued)
        return;
    // Never under a running modal alert or panel.
    if (services_.windows.modalWindowIsUp()) {
        // Tries again after the same short delay, for as long as the modal window stays up.
        schedulePresentationAttempt();
        return;
    }
    presentationQueued = false;
    presentWindow();
}

// Starts a fresh round: the flags of an earlier one are cleared, the grants are read, and then the
// window and its poll are made.
void DezePermissionController::presentWindow()
{
    hasPresentedThisLaunch_ = true;
    if (environment_.markPresented)
        environment_.markPresented();
    state_.setMessage(QString());
    state_.setResetting(false);
    closing_ = false;
    restartRequired_ = false;
    screenDragAttempted_ = false;
    state_.setStep(Step::overview);
    // Has to follow the clearing of the flags above, since refreshStatus() returns early while one
    // of them is set. The grants missing at this moment are remembered, and finish() uses them to
    // decide on a restart.
    refreshStatus();
    accessibilityInitiallyMissing_ = !state_.accessibility();
    screenInitiallyMissing_ = !state_.screenCapture();

    window_ = services_.windows.makeSetupWindow(*this);
    timer_ = services_.scheduler.repeating(
        platform::seconds(pollSeconds), [this] { refreshStatus(); }, platform::seconds(pollToleranceSeconds));
    window_->bringToFront();
    if (resetOnPresentation) {
        resetOnPresentation = false;
        // Deferred, so presentWindow() returns before the question blocks in its alert.
        resetQuestion_ = services_.scheduler.singleShot(platform::Duration::zero(), [this] { confirmReset(); });
    }
}

void DezePermissionController::refreshStatus()
{
    // After a reset the grants shown stay missing until the restart.
    if (closing_ || state_.resetting() || restartRequired_)
        return;
    // A check the environment does not provide counts as a missing grant.
    const bool accessibility = environment_.accessibilityStatus && environment_.accessibilityStatus();
    const bool screen = environment_.screenStatus && environment_.screenStatus();
    state_.setAccessibility(accessibility);
    state_.setScreenCapture(screen);
    if (onStatus)
        onStatus(accessibility, screen);
    // A grant given in the system settings ends its step here without a click. Until then the
    // helper is placed again at each poll, so it follows the settings window.
    if (state_.currentStepGranted())
        returnToOverview();
    else if (state_.step() != Step::overview)
        positionHelper();
}

void DezePermissionController::openAccessibility()
{
    // A desktop without the grants has no settings page to guide the user to.
    if (state_.resetting() || !environment_.grantsExist)
        return;
    state_.setStep(Step::accessibility);
    // The setup window stops floating so that it does not cover the settings page;
    // returnToOverview() makes it float again.
    if (window_)
        window_->setFloating(false);
    if (environment_.openSettings)
        environment_.openSettings(QStringLiteral("Privacy_Accessibility"));
    showHelper();
}

void DezePermissionController::openScreenRecording()
{
    if (state_.resetting() || !environment_.grantsExist)
        return;
    // Reads the grant now instead of waiting for the poll, so no settings page opens for a grant
    // that is already there.
    refreshStatus();
    if (state_.screenCapture())
        return;
    // Makes finish() restart the program even if the grant still reads as missing.
    screenDragAttempted_ = true;
    state_.setStep(Step::screenshots);
    if (window_)
        window_->setFloating(false);
    if (environment_.openSettings)
        environment_.openSettings(QStringLiteral("Privacy_ScreenCapture"));
    showHelper();
}

// Opens the page alone: the step stays as it is and no helper appears.
void DezePermissionController::openAccessibilityDirectly()
{
    if (state_.resetting() || !environment_.grantsExist)
        return;
    if (window_)
        window_->setFloating(false);
    if (environment_.openSettings)
        environment_.openSettings(QStringLiteral("Privacy_Accessibility"));
}

void DezePermissionController::returnToOverview()
{
    state_.setStep(Step::overview);
    closeHelper();
    if (window_) {
        window_->setFloating(true);
        window_->bringToFront();
    }
}

void DezePermissionController::showHelper()
{
    if (state_.step() == Step::overview)
        return;
    // An existing helper is just raised; the poll keeps its position up to date.
    if (helper_) {
        helper_->orderFront();
        return;
    }
    helper_ = services_.windows.makeHelperWindow(*this);
    // Placed before it is shown, so it does not appear elsewhere first and then jump.
    positionHelper();
    helper_->orderFront();
}

// Works in bottom-left coordinates. The settings frame is used as it comes, while the window and
// screen frames are flipped first, and the result is flipped back for setFrame(). The anchor is
// the settings window, else the setup window, else the main screen's visible area.
void DezePermissionController::positionHelper()
{
    if (!helper_)
        return;
    const auto screens = services_.screens.screens();
    if (screens.isEmpty())
        return;
    const double flipY = screens.front().frame.bottom();
    std::optional<QRectF> anchor = environment_.settingsFrame ? environment_.settingsFrame() : std::nullopt;
    if (!anchor && window_)
        anchor = flipAboutFirstScreen(window_->frame(), flipY);
    if (!anchor) {
        const auto main = services_.screens.mainScreen();
        if (!main)
            return;
        anchor = flipAboutFirstScreen(main->visibleFrame, flipY);
    }
    // The first screen that touches the anchor wins, even if more of the anchor lies on another
    // one. If none does, the helper stays where it was.
    for (const auto& screen : screens) {
        const QRectF frame = flipAboutFirstScreen(screen.frame, flipY);
        if (!frame.intersects(*anchor))
            continue;
        const QRectF placed = helperPanelFrame(*anchor, flipAboutFirstScreen(screen.visibleFrame, flipY));
        helper_->setFrame(flipAboutFirstScreen(placed, flipY));
        return;
    }
}

// Puts the panel at the bottom of the anchor, centred and 12 from the visible edges. An anchor at
// x 200, y 100 and 1000 wide, on a visible area of 1920 by 1055 from the origin, gives a width of
// min(1896, 580, 976) = 580, x = 700 - 290 = 410 and y = 112. An anchor 300 wide gives 400, more
// than its own width.
QRectF DezePermissionController::helperPanelFrame(const QRectF& anchor, const QRectF& visible)
{
    const double width = std::min({ visible.width() - 24, 580.0, std::max(anchor.width() - 24, 400.0) });
    double x = anchor.center().x() - width / 2;
    x = std::max(std::min(x, visible.right() - width - 12), visible.left() + 12);
    // Bottom-left rectangles: top() is the lowest y, bottom() the highest.
    double y = anchor.top() + 12;
    // Applied last, the lower limit wins when the area is too short for both margins.
    y = std::max(std::min(y, visible.bottom() - helperHeight - 12), visible.top() + 12);
    return { x, y, width, helperHeight };
}

void DezePermissionController::closeHelper()
{
    helper_.reset();
}

void DezePermissionController::useDirectMethod()
{
    if (state_.resetting() || restartRequired_ || closing_ || !environment_.grantsExist)
        return;
    // An unset canChangePermissions counts as a refusal, here and in the other places that ask it.
    if (!canChangePermissions || !canChangePermissions())
        return;
    // The callback is passed by value, so the copy survives tearDown() clearing the member.
    closeAndRun(onUseDirectMethod);
}

void DezePermissionController::finish()
{
    // Picks up a grant given since the last poll before deciding whether the setup can finish.
    refreshStatus();
    if (!state_.canFinish() && !restartRequired_)
        return;
    if (!canChangePermissions || !canChangePermissions())
        return;
    const auto restartCallback = onRestart;
    // Stays true after a reset that changed something. That path also skips completed(), so the
    // setup remains pending for the next launch.
    bool restart = true;
    if (!restartRequired_) {
        if (!state_.screenCapture()) {
            shell::Alert alert;
            alert.style = shell::AlertStyle::Warning;
            alert.messageText = QStringLiteral("Screen Recording Is Required");
            alert.informativeText = QStringLiteral(
                "Deze needs Screen Recording for full window names, and some apps will not appear in the "
                "taskbar without it. You can continue without it and allow it later from Settings.");
            alert.buttons = { QStringLiteral("Allow Screen Recording"), QStringLiteral("Continue Without") };
            const int response = services_.alerts.presentTaskbarAlert(alert).response;
            if (response == shell::alertFirstButton) {
                openScreenRecording();
                return;
            }
            // Closed without an answer: the window stays, as for the first button.
            if (response != shell::alertSecondButton)
                return;
        }
        // Restarts when Accessibility was missing at the start, when the Screen Recording page was
        // opened, or when that grant arrived meanwhile. With Accessibility there from the start, a
        // user who continues without Screen Recording and did not open its page gets no restart.
        restart = accessibilityInitiallyMissing_ || screenDragAttempted_
            || (screenInitiallyMissing_ && state_.screenCapture());
        if (environment_.completed)
            environment_.completed();
    }
    closeAndRun(restart ? restartLater(restartCallback) : std::function<void()>());
}

// Wraps the restart so that it runs in a later turn of the event loop, after the teardown callback
// has returned. An empty callback gives an empty follow-up.
std::function<void()> DezePermissionController::restartLater(std::function<void()> restart)
{
    if (!restart)
        return {};
    return [this, restart = std::move(restart)] {
        followUp_ = services_.scheduler.singleShot(platform::Duration::zero(), restart);
    };
}

// Closes once; later calls are ignored and their follow-up is dropped. The teardown is deferred
// because the call can come from the setup window's own close handler, and tearDown() lets go of
// that window.
void DezePermissionController::closeAndRun(std::function<void()> followUp)
{
    if (closing_)
        return;
    closing_ = true;
    presentationQueued = false;
    teardown_ = services_.scheduler.singleShot(platform::Duration::zero(), [this, followUp = std::move(followUp)] {
        tearDown();
        if (followUp)
            followUp();
    });
}

void DezePermissionController::tearDown()
{
    timer_.cancel();
    closeHelper();
    window_.reset();
    // The callbacks last for one presentation, so the owner has to set them again before the next.
    // A follow-up already handed to closeAndRun() is a copy and still runs.
    onStatus = nullptr;
    canChangePermissions = nullptr;
    onRestart = nullptr;
    onUseDirectMethod = nullptr;
}

// Returns true for a window other than the setup window, which may close by itself. The setup
// window gets false even when it is to close, because tearDown() does that later; during a reset
// it stays open.
bool DezePermissionController::windowShouldClose(const PermissionWindow* sender)
{
    if (state_.resetting())
        return false;
    if (sender != window_.get())
        return true;
    if (restartRequired_)
        finish();
    else
        closeAndRun({}); // the onboarding stays pending
    return false;
}

void DezePermissionController::confirmReset()
{
    // Nothing to reset where the desktop has no grants: the window's reset stays off there.
    if (state_.resetting() || !environment_.grantsExist)
        return;
    if (!canChangePermissions || !canChangePermissions())
        return;
    shell::Alert alert;
    alert.style = shell::AlertStyle::Warning;
    alert.messageText = QStringLiteral("Reset Deze Permissions?");
    alert.informativeText = QStringLiteral(
        "Remove Accessibility and Screen Recording access for this Deze build only? Other applications, Deze "
        "settings and workspace data are not removed. Deze will restart and reopen permission setup.");
    alert.buttons = { QStringLiteral("Reset Permissions"), QStringLiteral("Cancel") };
    if (services_.alerts.presentTaskbarAlert(alert).response != shell::alertFirstButton)
        return;
    // Asked again because the answer may have changed while the alert was up.
    if (!canChangePermissions || !canChangePermissions())
        return;
    // From here until completeReset() the poll, the settings buttons and the closing of the window
    // do nothing.
    state_.setResetting(true);
    state_.setStep(Step::overview);
    state_.setMessage(QStringLiteral("Resetting Accessibility and Screen Recording\u2026"));
    closeHelper();
    // Copied out of environment_ so the background job does not reach into this object, which
    // belongs to the main thread.
    auto reset = environment_.reset;
    auto bundleID = environment_.bundleID;
    run<DezePermissionResetResult>(
        services_.model, services_.model.effectiveWorkPriority(),
        [reset = std::move(reset), bundleID = std::move(bundleID)] {
            // Without a reset function both services are reported as failed and nothing as
            // changed, so the window stays open with a message and no restart is required.
            return reset ? reset(bundleID) : DezePermissionResetResult { { QStringLiteral("Accessibility"), QStringLiteral("ScreenCapture") }, false };
        },
        this, [this](DezePermissionResetResult result) { completeReset(result); });
}

// A partial reset takes both branches: if one grant went and the other failed, both are shown as
// missing, the setup is marked pending and the window stays with the message. finish() and closing
// the window then lead to the restart. With no failures the restart follows directly, even if
// nothing had to change.
void DezePermissionController::completeReset(const DezePermissionResetResult& result)
{
    state_.setResetting(false);
    if (result.changedAny) {
        restartRequired_ = true;
        state_.setAccessibility(false);
        state_.setScreenCapture(false);
        if (onStatus)
            onStatus(false, false);
        if (environment_.markPending)
            environment_.markPending();
    }
    if (!result.failures.isEmpty()) {
        state_.setMessage(resetFailureMessage(result));
        return;
    }
    closeAndRun(restartLater(onRestart));
}

} // namespace deze::install

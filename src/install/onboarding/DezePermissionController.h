#pragma once

#include "install/onboarding/DezePermissionEnvironment.h"
#include "install/onboarding/DezePermissionState.h"
#include "platform/Clock.h"
#include "platform/Scheduler.h"
#include "tracking/actions/PermissionController.h"

#include <QObject>
#include <QRectF>

#include <functional>
#include <memory>

namespace deze {
class AppModel;
}
namespace deze::platform {
class Screens;
}
namespace deze::shell {
class Alerts;
}

namespace deze::install {

class PermissionHelperWindow;
class PermissionWindow;
class PermissionWindows;

// Runs the "Enable Deze Features" window: polls both grants every 0.75 s, sends the user to the
// right privacy pane with the helper beside the settings window, brings the window back when the
// grant arrives, resets the grants on request, and on finishing decides whether the program must
// restart for new grants to take effect. Window tracking opens it through its interface; one per
// program. Main thread only.
class DezePermissionController final : public QObject, public tracking::PermissionController {
    Q_OBJECT
public:
    struct Services {
        AppModel& model; // the work priority and the background pools of the reset
        platform::Clock& clock; // the window's transitions
        platform::Scheduler& scheduler;
        platform::Screens& screens;
        shell::Alerts& alerts;
        PermissionWindows& windows;
        // The running copy's environment, taken afresh before each presentation, and what the
        // window asks of the system.
        DezePermissionSystem& system;
    };

    explicit DezePermissionController(Services services);
    ~DezePermissionController() override;

    // What window tracking calls.
    bool hasWindow() const override { return window_ != nullptr; }
    bool isResetting() const override { return state_.resetting(); }
    void bringWindowToFront() override;
    void present() override;
    void confirmReset() override;

    DezePermissionState& state() { return state_; }
    platform::Clock& clock() const { return services_.clock; }
    platform::Scheduler& scheduler() const { return services_.scheduler; }
    const DezePermissionEnvironment& environment() const { return environment_; }
    PermissionWindow* window() const { return window_.get(); }
    PermissionHelperWindow* helper() const { return helper_.get(); }
    bool hasPresentedThisLaunch() const { return hasPresentedThisLaunch_; }
    bool closing() const { return closing_; }
    bool restartRequired() const { return restartRequired_; }
    bool screenDragAttempted() const { return screenDragAttempted_; }
    bool accessibilityInitiallyMissing() const { return accessibilityInitiallyMissing_; }
    bool screenInitiallyMissing() const { return screenInitiallyMissing_; }
    bool isPolling() const { return timer_.isActive(); }

    void schedulePresentationAttempt();
    void attemptPresentation();
    void presentWindow();
    void refreshStatus();
    void openAccessibility();
    void openScreenRecording();
    void openAccessibilityDirectly();
    void returnToOverview();
    void useDirectMethod();
    void finish();
    // The one way the window closes: torn down on the next turn, then `followUp`.
    void closeAndRun(std::function<void()> followUp);
    // The close box (or the window's own close button): false unless `sender` is not the window.
    bool windowShouldClose(const PermissionWindow* sender);

    // The helper's frame for anchor `anchor` on a screen of visible frame `visible`, both with
    // their origin bottom left.
    static QRectF helperPanelFrame(const QRectF& anchor, const QRectF& visible);

private:
    void showHelper();
    void positionHelper();
    void closeHelper();
    void tearDown();
    void completeReset(const DezePermissionResetResult& result);
    // Window tracking lets the grants change now.
    bool mayChangePermissions();
    // The owner's restart, none without an owner.
    std::function<void()> restartOfOwner() const;
    // Runs `restart` on a later turn, once the window is gone.
    std::function<void()> restartLater(std::function<void()> restart);

    Services services_;
    DezePermissionState state_;
    DezePermissionEnvironment environment_;
    std::unique_ptr<PermissionWindow> window_;
    std::unique_ptr<PermissionHelperWindow> helper_;
    platform::ScopedTimer timer_;
    platform::ScopedTimer presentationAttempt_;
    platform::ScopedTimer resetQuestion_;
    platform::ScopedTimer teardown_;
    platform::ScopedTimer followUp_;
    bool hasPresentedThisLaunch_ = false;
    bool closing_ = false;
    bool accessibilityInitiallyMissing_ = false;
    bool screenInitiallyMissing_ = false;
    bool screenDragAttempted_ = false;
    bool restartRequired_ = false;
};

} // namespace deze::install

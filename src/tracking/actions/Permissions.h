#pragma once

#include "platform/Scheduler.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace deze {
class AppModel;
}
namespace deze::platform {
struct Platform;
}
namespace deze::shell {
class Alerts;
}

namespace deze::tracking {

class PermissionController;

// The Accessibility and screen-capture flags: checks, requests, the permission window's
// callbacks, and the resets of both grants (with the confirmed reset that relaunches us).
class Permissions {
public:
    struct Hooks {
        std::function<shell::Alerts*()> alerts;
        std::function<void()> terminate;
        std::function<void(const QString&)> recordIssue;
    };

    Permissions(AppModel& model, platform::Platform& platform, Hooks hooks);
    ~Permissions();

    void setController(PermissionController* controller) { controller_ = controller; }
    PermissionController* controller() const { return controller_; }
    // "--deze-legacy-permission-reset" was on the command line.
    void setLegacyPermissionReset(bool on) { legacyReset_ = on; }
    bool legacyPermissionReset() const { return legacyReset_; }
    bool usesNewPermissionOnboarding() const;

    void checkAccessibilityTrust();
    void requestScreenCaptureAccess();
    void requestScreenCaptureAccessDirectly();
    void showPermissionSetup(bool reset);
    // False when a reset run failed, timed out or could not start; the flags are then kept.
    bool resetSelectedPrivacyGrants(bool accessibility, bool screenCapture);
    bool resetPrivacyGrants();
    void confirmPermissionReset();
    void openAccessibilityPrivacySettings();
    void openScreenCapturePrivacySettings();
    // True when the tool ran to its end and succeeded.
    bool runTccutil(const QStringList& arguments, double limitSeconds);

    static QString runningBundleIdentifier();
    static inline const QString legacyResetFlag = QStringLiteral("--deze-legacy-permission-reset");
    static inline const QString restartNotification
        = QStringLiteral("dezeAccessibilityGrantedRestartRequested");

private:
    bool resetFor(const QStringList& identifiers, bool accessibility, bool screenCapture);

    AppModel& model_;
    platform::Platform& platform_;
    Hooks hooks_;
    PermissionController* controller_ = nullptr;
    bool legacyReset_ = false;
    bool firstTrustCheckDone_ = false;
    bool screenCaptureRequested_ = false;
    platform::ScopedTimer terminateTimer_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace deze::tracking

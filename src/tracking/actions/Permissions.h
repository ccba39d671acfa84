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
class Requests;
} // namespace deze::shell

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

    // `requests` closes Settings before a reset's window shows; `controller` is the permission
    // window, none while it is not built.
    Permissions(AppModel& model, platform::Platform& platform, shell::Requests& requests,
        PermissionController* controller, Hooks hooks);
    ~Permissions();

    PermissionController* controller() const { return controller_; }
    // Whether the desktop has such grants at all (SystemInfo's PrivacyGrants). Without them every
    // client may see and act on every window: there is nothing to ask for or to reset.
    bool grantsExist() const;
    // Whether the reset of the grants can run in this launch: the permission window's own reset
    // needs the window, and the desktop the grants.
    bool permissionResetAvailable() const;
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
    shell::Requests& requests_;
    Hooks hooks_;
    PermissionController* controller_;
    bool legacyReset_ = false;
    bool firstTrustCheckDone_ = false;
    bool screenCaptureRequested_ = false;
    platform::ScopedTimer terminateTimer_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace deze::tracking

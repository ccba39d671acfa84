#include "tracking/actions/Permissions.h"

#include "BuildConfig.h"
#include "model/AppModel.h"
#include "platform/Accessibility.h"
#include "platform/Platform.h"
#include "platform/Processes.h"
#include "platform/SystemInfo.h"
#include "platform/Workspace.h"
#include "shell/Alerts.h"
#include "shell/Requests.h"
#include "tracking/actions/PermissionController.h"

#include <QUrl>

#include <algorithm>

namespace deze::tracking {

Permissions::Permissions(AppModel& model, platform::Platform& platform, shell::Requests& requests,
    PermissionController* controller, Hooks hooks)
    : model_(model),
      platform_(platform),
      requests_(requests),
      hooks_(std::move(hooks)),
      controller_(controller)
{ }

Permissions::~Permissions() = default;

bool Permissions::usesNewPermissionOnboarding() const
{
    return model_.dezeUseNewPermissionOnboarding();
}

bool Permissions::grantsExist() const
{
    return platform_.systemInfo.hasFeature(platform::DesktopFeature::PrivacyGrants);
}

bool Permissions::permissionResetAvailable() const
{
    return grantsExist() && (controller_ || legacyReset_ || !usesNewPermissionOnboarding());
}

QString Permissions::runningBundleIdentifier()
{
    const QString id = QString::fromLatin1(build::bundleIdentifier);
    return id.isEmpty() ? QStringLiteral("com.dezesoftware.deze") : id;
}

void Permissions::checkAccessibilityTrust()
{
    auto& ax = platform_.accessibility;
    bool trusted = false;
    if (!firstTrustCheckDone_) {
        firstTrustCheckDone_ = true;
        trusted = ax.isProcessTrustedWithPrompt();
    } else {
        trusted = ax.isProcessTrusted();
    }
    model_.set(state::accessibilityTrusted, trusted);
}

void Permissions::requestScreenCaptureAccess()
{
    if (legacyReset_ || !usesNewPermissionOnboarding()) {
        requestScreenCaptureAccessDirectly();
        return;
    }
    if (!platform_.accessibility.screenCapturePreflight())
        showPermissionSetup(false);
    else
        model_.set(state::screenCaptureTrusted, true);
}

void Permissions::requestScreenCaptureAccessDirectly()
{
    auto& ax = platform_.accessibility;
    if (ax.screenCapturePreflight()) {
        model_.set(state::screenCaptureTrusted, true);
    } else if (screenCaptureRequested_) {
        model_.set(state::screenCaptureTrusted, false);
    } else {
        screenCaptureRequested_ = true;
        model_.set(state::screenCaptureTrusted, ax.requestScreenCaptureAccess());
    }
}

void Permissions::showPermissionSetup(bool reset)
{
    if (reset)
        requests_.closeSettings();
    if (!model_.permissionStartupReady()) {
        model_.set(state::permissionSetupWaitingForStartup, true);
        model_.set(
            state::permissionResetWaitingForStartup, model_.permissionResetWaitingForStartup() || reset);
        return;
    }
    auto* controller = controller_;
    if (!controller)
        return;
    if (controller->hasWindow()) {
        controller->bringWindowToFront();
        if (reset && !controller->isResetting())
            controller->confirmReset();
        return;
    }
    if (controller->presentationQueued) {
        controller->resetOnPresentation = controller->resetOnPresentation || reset;
        return;
    }
    const std::weak_ptr<bool> alive = alive_;
    controller->onStatus = [this, alive](bool accessibility, bool screenCapture) {
        if (!alive.lock())
            return;
        model_.set(state::accessibilityTrusted, accessibility);
        model_.set(state::screenCaptureTrusted, screenCapture);
    };
    controller->canChangePermissions = [this, alive] {
        if (!alive.lock())
            return false;
        if (!model_.popupCloseSessionActive() && !model_.workspaceCloseSequenceActive())
            return true;
        if (auto* alerts = hooks_.alerts ? hooks_.alerts() : nullptr) {
            shell::Alert alert;
            alert.messageText = QStringLiteral("A window close is still in progress");
            alert.informativeText = QStringLiteral(
                "Finish or cancel any pending save dialogs before changing permissions or restarting Deze.");
            alert.buttons = { QStringLiteral("OK") };
            alerts->presentTaskbarAlert(alert);
        }
        return false;
    };
    controller->onRestart = [this, alive] {
        if (!alive.lock())
            return;
        model_.set(state::accessibilityGrantRestartRequested, true);
        model_.notificationCenter().post(restartNotification);
    };
    controller->onUseDirectMethod = [this, alive] {
        if (!alive.lock())
            return;
        checkAccessibilityTrust();
        requestScreenCaptureAccessDirectly();
        openAccessibilityPrivacySettings();
    };
    controller->resetOnPresentation = reset;
    controller->presentationQueued = true;
    controller->present();
}

bool Permissions::runTccutil(const QStringList& arguments, double limitSeconds)
{
    platform::ProcessRequest request;
    request.program = QStringLiteral("/usr/bin/tccutil");
    request.arguments = arguments;
    request.timeout = platform::seconds(std::max(limitSeconds, 0.25));
    request.terminateGrace = platform::seconds(0.25);
    return platform_.processes.run(request).succeeded();
}

bool Permissions::resetFor(const QStringList& identifiers, bool accessibility, bool screenCapture)
{
    bool ok = true;
    for (const auto& identifier : identifiers) {
        if (accessibility)
            ok = runTccutil({ QStringLiteral("reset"), QStringLiteral("Accessibility"), identifier }, 2.0)
                && ok;
        if (screenCapture)
            ok = runTccutil({ QStringLiteral("reset"), QStringLiteral("ScreenCapture"), identifier }, 2.0)
                && ok;
    }
    // A grant that may still stand keeps its flag, so the program never claims a reset it did not do.
    if (!ok) {
        if (hooks_.recordIssue)
            hooks_.recordIssue(QStringLiteral("Resetting the permissions failed: tccutil did not succeed."));
        return false;
    }
    if (accessibility)
        model_.set(state::accessibilityTrusted, false);
    if (screenCapture)
        model_.set(state::screenCaptureTrusted, false);
    return true;
}

bool Permissions::resetSelectedPrivacyGrants(bool accessibility, bool screenCapture)
{
    QStringList identifiers { runningBundleIdentifier() };
    if (!identifiers.contains(QStringLiteral("com.example.Deze")))
        identifiers.append(QStringLiteral("com.example.Deze"));
    return resetFor(identifiers, accessibility, screenCapture);
}

bool Permissions::resetPrivacyGrants()
{
    QStringList identifiers { QStringLiteral("com.example.Deze") };
    const auto own = runningBundleIdentifier();
    if (!own.isEmpty() && !identifiers.contains(own))
        identifiers.append(own);
    return resetFor(identifiers, true, true);
}

void Permissions::confirmPermissionReset()
{
    auto* alerts = hooks_.alerts ? hooks_.alerts() : nullptr;
    if (!alerts || !grantsExist())
        return;
    shell::Alert alert;
    alert.messageText = QStringLiteral("Reset Deze Permissions?");
    alert.informativeText = QStringLiteral(
        "This removes Deze Accessibility and Screen Capture permissions. Deze will quit, and permissions "
        "must be approved again after restarting it. Continue?");
    alert.buttons = { QStringLiteral("Continue"), QStringLiteral("Cancel") };
    if (!alerts->confirm(alert))
        return;
    // Quitting after a failed reset would only make the user approve grants that still stand.
    if (!resetPrivacyGrants())
        return;
    openAccessibilityPrivacySettings();
    // The program and the flag are positional parameters of the script, never part of its text.
    const QString program = platform_.processes.ownExecutable();
    (void)platform_.processes.startDetached(QStringLiteral("/bin/sh"),
        { QStringLiteral("-c"), QStringLiteral("sleep 0.7; exec \"$1\" \"$2\""),
            QStringLiteral("deze-permission-reset-restart"), program, legacyResetFlag });
    terminateTimer_ = platform_.scheduler.singleShot(platform::seconds(0.35), [this] {
        if (hooks_.terminate)
            hooks_.terminate();
    });
}

void Permissions::openAccessibilityPrivacySettings()
{
    const QUrl url(
        QStringLiteral("x-apple.systempreferences:com.apple.preference.security?Privacy_Accessibility"));
    if (url.isValid())
        platform_.workspace.openUrl(url);
}

void Permissions::openScreenCapturePrivacySettings()
{
    const QUrl url(
        QStringLiteral("x-apple.systempreferences:com.apple.preference.security?Privacy_ScreenCapture"));
    if (url.isValid())
        platform_.workspace.openUrl(url);
}

} // namespace deze::tracking

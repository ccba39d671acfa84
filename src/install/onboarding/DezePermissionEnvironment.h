#pragma once

#include "install/DezePermissionReset.h"

#include <QIcon>
#include <QRectF>
#include <QString>

#include <functional>
#include <optional>

namespace deze::platform {
struct Platform;
}

namespace deze::install {

class PermissionOnboarding;

// The running copy as the permission window describes it, read afresh before each presentation.
struct DezePermissionEnvironment {
    QString applicationURL; // the running copy, links resolved
    QIcon applicationIcon; // drawn when a window shows it, not with each reading
    std::optional<QString> bundleID;
    // The desktop has such grants at all; without them both stand granted and nothing resets.
    bool grantsExist = true;
};

// What the permission window needs of the system, so that its controller's decisions can run
// against a scripted one. Rectangles have their origin at the bottom left of the first screen, y
// upwards.
class DezePermissionSystem {
public:
    virtual ~DezePermissionSystem() = default;

    virtual DezePermissionEnvironment current() = 0;
    virtual bool accessibilityStatus() = 0;
    virtual bool screenStatus() = 0;
    virtual void openSettings(const QString& anchor) = 0;
    // The reset of the grants, to run off the main thread: it holds nothing of the main thread's.
    virtual std::function<DezePermissionResetResult()> resetWork(const std::optional<QString>& bundleID) = 0;
    // The onboarding's records: the set-up is pending, completed, or was shown.
    virtual void markPending() = 0;
    virtual void completed() = 0;
    virtual void markPresented() = 0;
    virtual std::optional<QRectF> settingsFrame() = 0;
};

// The running copy on this desktop, with its onboarding records.
class RunningCopyPermissionSystem final : public DezePermissionSystem {
public:
    RunningCopyPermissionSystem(platform::Platform& platform, PermissionOnboarding& onboarding)
        : platform_(platform), onboarding_(onboarding)
    { }

    DezePermissionEnvironment current() override;
    bool accessibilityStatus() override;
    bool screenStatus() override;
    void openSettings(const QString& anchor) override;
    std::function<DezePermissionResetResult()> resetWork(const std::optional<QString>& bundleID) override;
    void markPending() override;
    void completed() override;
    void markPresented() override;
    std::optional<QRectF> settingsFrame() override;

private:
    platform::Platform& platform_;
    PermissionOnboarding& onboarding_;
};

// The running copy: the "<Name>.app" folder around the executable, or the executable itself
// when it runs unbundled.
QString mainBundlePath(const QString& executable);

// Opens the privacy pane at `anchor` ("Privacy_Accessibility", "Privacy_ScreenCapture"), or at
// least the settings application.
void openPrivacySettings(platform::Platform& platform, const QString& anchor);

// The settings application's first visible ordinary window of at least 400 × 250.
std::optional<QRectF> systemSettingsWindowFrame(platform::Platform& platform);

// Between the window server's and the screens' top-left rectangles and the bottom-left ones
// above, about the first screen (the conversion is its own inverse).
QRectF flipAboutFirstScreen(const QRectF& rect, double firstScreenMaxY);

} // namespace deze::install

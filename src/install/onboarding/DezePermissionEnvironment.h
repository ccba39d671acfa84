#pragma once

#include "install/onboarding/DezePermissionReset.h"

#include <QImage>
#include <QRectF>
#include <QString>

#include <functional>
#include <optional>

namespace deze::platform {
struct Platform;
}

namespace deze::install {

class PermissionOnboarding;

// Everything the permission window needs of the system, as values and closures, so that its
// controller's decisions can run against a scripted system. Rectangles have their origin at the
// bottom left of the first screen, y upwards.
struct DezePermissionEnvironment {
    QString applicationURL; // the running copy, links resolved
    QImage applicationIcon;
    std::optional<QString> bundleID;
    // The desktop has such grants at all; without them both stand granted and nothing resets.
    bool grantsExist = true;
    std::function<bool()> accessibilityStatus;
    std::function<bool()> screenStatus;
    std::function<void(const QString& anchor)> openSettings;
    std::function<void()> revealApplication;
    // Blocks; runs off the main thread.
    std::function<DezePermissionResetResult(const std::optional<QString>& bundleID)> reset;
    std::function<void()> markPending;
    std::function<void()> completed;
    std::function<std::optional<QRectF>()> settingsFrame;
    std::function<void()> markPresented;

    // The environment of the running copy.
    static DezePermissionEnvironment current(
        platform::Platform& platform, PermissionOnboarding& onboarding, const QImage& icon);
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

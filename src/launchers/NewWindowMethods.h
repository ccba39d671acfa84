#pragma once

#include "tracking/utilities/DeferredCalls.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

namespace deze {
class AppModel;
}
namespace deze::platform {
struct Platform;
}
namespace deze::tracking {
class Tracking;
}
namespace deze::workspaces {
class WindowOperations;
}

namespace deze::launchers {

class NewWindowMechanics;

// The ways of giving a running application a new window: its script, a special address, a new
// instance, a shortcut typed into it or its menu item, and the detours to the desktop that come
// first. Every delay is a main-loop step; nothing blocks and nothing is reported to the caller.
class NewWindowMethods {
public:
    static inline const QString appleScript = QStringLiteral("AppleScript");
    static inline const QString targetedCommandN = QStringLiteral("Targeted Command-N");
    static inline const QString targetedOptionCommandN = QStringLiteral("Targeted Option-Command-N");
    static inline const QString accessibilityMenu = QStringLiteral("Accessibility Menu");
    static inline const QString safariStartPageURL = QStringLiteral("Safari Start Page URL");
    static inline const QString finderHomeFolderURL = QStringLiteral("Finder Home Folder URL");
    static inline const QString newTextEditInstance = QStringLiteral("New TextEdit Instance");
    static inline const QString newChromeInstance = QStringLiteral("New Chrome Instance");
    static inline const QString newApplicationInstance = QStringLiteral("New Application Instance");
    static inline const QString customApplicationCommand = QStringLiteral("Custom Application Command");

    NewWindowMethods(AppModel& model, platform::Platform& platform, tracking::Tracking& tracking,
        workspaces::WindowOperations& windows, NewWindowMechanics& mechanics);

    // An unknown method types Command-N.
    void runNewWindowMethod(const QString& method, const QString& bundleIdentifier,
        const QString& appleScriptCommand, const QStringList& menuItemTitles);
    void runSafariNewWindowMethod();
    // The script way: at once on the desktop when only-when-away is on, else after the
    // preparatory step ("None", "Desktop WS", "Show Desktop") and the set wait.
    void runWithAppleScriptSubMethod(const QString& bundleIdentifier, std::function<void()> action);
    // Away from the desktop with a desktop workspace: switch there and act 0.2 s later.
    void runOnDesktopSpaceFirst(std::function<void()> action);
    void openNewApplicationInstance(const QString& bundleIdentifier);
    void postNewWindowShortcut(const QString& bundleIdentifier, std::uint64_t modifierFlags, int attempt);
    void runAccessibilityMenuMethod(const QString& bundleIdentifier, const QStringList& menuItemTitles);
    void bringFirstWindowForward(const QString& bundleIdentifier);

    // The user is on a full-screen workspace, or a current workspace is not a desktop Space.
    bool awayFromDesktop() const;

private:
    AppModel& model_;
    platform::Platform& platform_;
    tracking::Tracking& tracking_;
    workspaces::WindowOperations& windows_;
    NewWindowMechanics& mechanics_;
    tracking::DeferredCalls later_;
};

} // namespace deze::launchers

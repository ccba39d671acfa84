#pragma once

#include <QString>

#include <optional>

namespace deze::platform {

// Services of the macOS desktop that some controls act on; a desktop may lack any of them.
enum class DesktopFeature {
    DockRestart, // restarting the Dock
    AppleMenu, // the Apple menu of the system menu bar
    MenuBar, // the system menu bar along the top edge of the screen
    MissionControl,
    DockSwipe, // switching Spaces by the Dock's swipe gesture
    // The privacy grants the user gives in the system's settings (Accessibility, Screen
    // Recording) and resets with `tccutil`. Without them every client may see and act on every
    // window: nothing is asked for, nothing can be reset.
    PrivacyGrants,
    // The Finder as the file manager: its windows, Get Info, its desktop process and its restart.
    Finder,
    // macOS's own command-line programs that scripts call: `defaults`, `osascript`, `open -a`,
    // `xcode-select`, `chflags`, the restart of the Finder or the Dock by `killall`.
    MacCommands,
    // The system services texts name by macOS's names: System Settings and its panes, the
    // Trackpad, the password prompt of administrator commands, App Nap, Launch Services'
    // approvals, the system-wide "/Applications" folder and the system's own caches.
    MacOSServices,
};

// Facts about the running system and its user.
class SystemInfo {
public:
    virtual ~SystemInfo() = default;

    // The major version of the operating system release, the number the build's version check
    // compares with. On Linux: the distribution's major release (Debian 12 gives 12), from
    // VERSION_ID in os-release; nothing when the release names no version (testing, rolling).
    virtual std::optional<int> platformMajorVersion() const = 0;
    // The release as people call it ("Debian GNU/Linux 12 (bookworm)"); empty when unknown.
    virtual QString platformName() const = 0;

    virtual QString userName() const = 0;
    // The user's full name as the account gives it (on Linux the GECOS field up to its first
    // comma); empty when it has none.
    virtual QString fullUserName() const = 0;
    virtual unsigned userId() const = 0;

    // Whether the desktop offers the feature; controls that need a missing one are disabled.
    virtual bool hasFeature(DesktopFeature feature) const = 0;
};

} // namespace deze::platform

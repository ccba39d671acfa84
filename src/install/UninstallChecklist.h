#pragma once


#include <QString>
#include <QStringList>

#include <array>
#include <functional>

namespace deze::platform {
struct Platform;
class DefaultsDomain;
} // namespace deze::platform
namespace deze::shell {
class Alerts;
class Requests;
} // namespace deze::shell
namespace deze::tracking {
class DockSettings;
class IconReloads;
class Permissions;
} // namespace deze::tracking

namespace deze::install {

class InstalledCopies;
class OldVersionsRemoval;
class Removals;

// The built-in uninstall: one alert with a box per trace the program leaves, the questions for
// the three that touch every user, then the ticked removals in a fixed order, and the quit when
// asked. Nothing is removed before every question is answered. Main thread.
class UninstallChecklist {
public:
    enum Item : std::size_t {
        Settings,
        ApplicationSupport,
        CachesLogsAndState,
        StartupAndApplicationEntry,
        AccessibilityPermission,
        ScreenRecordingPermission,
        ApplicationFile,
        DockToBottom,
        CloseWhenComplete,
        QPAKPackages,
        DockRevealDelay,
        AutomationPermissions,
        itemCount
    };
    struct Entry {
        QString title;
        bool startsChecked;
    };
    static const std::array<Entry, itemCount> items;
    using Ticks = std::array<bool, itemCount>;

    UninstallChecklist(platform::Platform& platform, platform::DefaultsDomain& defaults, shell::Alerts& alerts,
        shell::Requests& requests, InstalledCopies& copies, Removals& removals, OldVersionsRemoval& oldVersions,
        tracking::IconReloads& iconReloads, tracking::Permissions& permissions, tracking::DockSettings& dock,
        std::function<void()> removeQPAKHandlerRecords);

    // True when the uninstall ran (whatever was ticked), false when the user cancelled. The
    // removals after the login item's wait follow later; `finished` is told once they are done
    // (not at all after a cancel).
    bool showUninstallChecklist(std::function<void()> finished = {});

private:
    // The removals after the installed copies are unregistered.
    void removeTheRest(const Ticks& ticked);
    bool confirmed(Item item, Ticks& ticked);

    platform::Platform& platform_;
    platform::DefaultsDomain& defaults_;
    shell::Alerts& alerts_;
    shell::Requests& requests_;
    InstalledCopies& copies_;
    Removals& removals_;
    OldVersionsRemoval& oldVersions_;
    tracking::IconReloads& iconReloads_;
    tracking::Permissions& permissions_;
    tracking::DockSettings& dock_;
    // The package type's handler records: the packages' own removal.
    std::function<void()> removeQPAKHandlerRecords_;
    std::function<void()> finished_;
};

} // namespace deze::install

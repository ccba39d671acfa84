/*
 * Builds the Linux implementation of each platform service and hands them together to one
 * platform::Platform. Parts owns the services and wires them to each other through its member
 * initialisers, and NativePlatform keeps both the Parts and the Platform made from them.
 */
#include "platform/linux/NativePlatform.h"

#include "BuildConfig.h"
#include "platform/linux/DBusSessionEvents.h"
#include "platform/linux/FileDefaults.h"
#include "platform/linux/LauncherEntryBadges.h"
#include "platform/linux/LinuxProcessScheduling.h"
#include "platform/linux/LocalInstanceChannel.h"
#include "platform/linux/OsReleaseSystemInfo.h"
#include "platform/linux/QtProcesses.h"
#include "platform/linux/QtScheduler.h"
#include "platform/linux/QtScreens.h"
#include "platform/linux/SystemClock.h"
#include "platform/linux/XdgLoginItems.h"
#include "platform/linux/XdgPaths.h"
#include "platform/x11/X11Accessibility.h"
#include "platform/x11/X11Clients.h"
#include "platform/x11/X11Connection.h"
#include "platform/x11/X11HotKeys.h"
#include "platform/x11/X11InputEvents.h"
#include "platform/x11/X11PanelWindows.h"
#include "platform/x11/X11WindowServer.h"
#include "platform/x11/X11Workspace.h"

namespace deze::native {

// Members are constructed from top to bottom and destroyed in reverse, so a part must stand below
// those its initialiser uses. Moving clients above x11, for instance, would hand it an object not
// yet constructed.
struct NativePlatform::Parts {
    SystemClock clock;
    QtScheduler scheduler;
    XdgPaths paths;
    FileDefaults defaults { paths.preferences() };
    QtProcesses processes;
    x11::X11HotKeys hotKeys { scheduler };
    OsReleaseSystemInfo systemInfo;
    // The channel keeps a reference to paths, which therefore has to outlive it.
    LocalInstanceChannel instanceChannel { paths, QString::fromLatin1(build::bundleIdentifier),
        systemInfo.userId() };
    // The window layer; without an X display every part answers "not available".
    x11::X11Connection x11;
    x11::X11Clients clients { x11 };
    x11::X11Accessibility accessibility { clients, clock, scheduler };
    x11::X11WindowServer windowServer { clients };
    x11::X11Workspace workspace { clients, paths, scheduler };
    x11::X11InputEvents inputEvents { clients };
    QtScreens screens;
    // The lambda captures this Parts, so the object must stay at its address; it is allocated once
    // on the heap and not moved.
    XdgLoginItems loginItems { XdgLoginItems::autostartFolderOf(QProcessEnvironment::systemEnvironment()),
        QString::fromLatin1(build::bundleIdentifier), QString::fromLatin1(build::displayName),
        [this] { return processes.ownExecutable(); } };
    x11::X11PanelWindows panelWindows;
    LinuxProcessScheduling processScheduling;
    DBusSessionEvents sessionEvents;
    LauncherEntryBadges dockBadges { workspace, QDBusConnection::sessionBus() };
};

// The second initialiser dereferences parts_, so the class has to declare parts_ before platform_.
// The services are passed by position and must follow the order platform::Platform expects.
NativePlatform::NativePlatform()
    : parts_(std::make_unique<Parts>()),
      platform_(std::make_unique<platform::Platform>(platform::Platform { parts_->clock, parts_->scheduler,
          parts_->paths, parts_->defaults, parts_->processes, parts_->hotKeys, parts_->systemInfo,
          parts_->instanceChannel, parts_->accessibility, parts_->windowServer, parts_->workspace,
          parts_->inputEvents, parts_->screens, parts_->loginItems, parts_->panelWindows,
          parts_->processScheduling, parts_->sessionEvents, parts_->dockBadges }))
{ }

// Defaulted here, where Parts is complete, because unique_ptr needs the full type to delete it.
NativePlatform::~NativePlatform() = default;

} // namespace deze::native

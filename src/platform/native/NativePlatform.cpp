/*
 * Builds the Linux and X11 backends as members of one struct and hands them out together through a
 * platform::Platform. Backends owns the objects, and several take others declared above them as
 * constructor arguments, so declaration order is also the wiring order. A few members, such as the
 * X connection and the reserved edges, serve only the other backends and are not passed to
 * Platform. The constructor creates Backends first and then fills Platform from it.
 */
#include "platform/native/NativePlatform.h"

#include "BuildConfig.h"
#include "DesktopEntry.h"
#include "PackageMimeType.h"
#include "platform/linux/DBusSessionEvents.h"
#include "platform/linux/EarlyBusConnections.h"
#include "platform/linux/FileDefaults.h"
#include "platform/linux/IconThemes.h"
#include "platform/linux/LauncherEntryBadges.h"
#include "platform/linux/LinuxProcessScheduling.h"
#include "platform/linux/LinuxScripting.h"
#include "platform/linux/LinuxSessionActions.h"
#include "platform/linux/LocalInstanceChannel.h"
#include "platform/linux/OsReleaseSystemInfo.h"
#include "platform/linux/ProcCpuStatistics.h"
#include "platform/linux/PulseAudio.h"
#include "platform/linux/QtProcesses.h"
#include "platform/linux/QtScheduler.h"
#include "platform/linux/QtScreens.h"
#include "platform/linux/ReservedEdges.h"
#include "platform/linux/ScreenSaverDisplayAwake.h"
#include "platform/linux/SysfsBacklight.h"
#include "platform/linux/SystemClock.h"
#include "platform/linux/UPowerPower.h"
#include "platform/linux/NoDock.h"
#include "platform/linux/XdgFileTypes.h"
#include "platform/linux/XdgIconFiles.h"
#include "platform/linux/XdgInstalledApplications.h"
#include "platform/linux/XdgLoginItems.h"
#include "platform/linux/XdgPaths.h"
#include "platform/x11/X11Accessibility.h"
#include "platform/x11/X11Capture.h"
#include "platform/x11/X11Clients.h"
#include "platform/x11/X11Connection.h"
#include "platform/x11/X11DraggedFiles.h"
#include "platform/x11/X11EventMonitors.h"
#include "platform/x11/X11HotKeys.h"
#include "platform/x11/X11InputEvents.h"
#include "platform/x11/X11PanelWindows.h"
#include "platform/x11/X11WindowServer.h"
#include "platform/x11/X11Workspace.h"

#include <QFileInfo>

namespace deze::native {

// Members are constructed from top to bottom and destroyed from bottom to top. A new backend must
// stand below everything its initializer uses; moved above, it would be handed an object that is
// not constructed yet.
struct NativePlatform::Backends {
    // The buses first, before any work runs on a worker (see there); reached while the window
    // layer below starts.
    EarlyBusConnections buses;
    // Before the first window's icon is looked up by name.
    const IconThemes::Setup iconThemes = [] {
        // The current theme name is read before apply() runs. The same setup is returned and kept,
        // so iconFiles below works from exactly what was applied here.
        auto setup = IconThemes::setupFor(QProcessEnvironment::systemEnvironment(), QIcon::themeName());
        IconThemes::apply(setup);
        return setup;
    }();
    XdgIconFiles iconFiles { iconThemes };
    SystemClock clock;
    QtScheduler scheduler;
    // Takes its own snapshot of the system environment through the default constructor argument.
    // The members below that ask for folders all use this one object.
    XdgPaths paths;
    // With XDG_CONFIG_HOME unset and HOME=/home/u, this folder is /home/u/.config/deze.
    FileDefaults defaults { paths.preferences() };
    QtProcesses processes;
    x11::X11HotKeys hotKeys { scheduler };
    OsReleaseSystemInfo systemInfo;
    // Needs both paths and systemInfo, whose userId() is called during construction, so both must
    // stay above.
    LocalInstanceChannel instanceChannel { paths, QString::fromLatin1(build::bundleIdentifier),
        systemInfo.userId() };
    // The window layer; without an X display every backend answers "not available".
    x11::X11Connection x11;
    // The other window backends are built on this one object and the connection above it. Reverse
    // destruction ends them first, then clients, then the connection.
    x11::X11Clients clients { x11 };
    x11::X11Accessibility accessibility { clients, clock, scheduler };
    x11::X11WindowServer windowServer { clients };
    x11::X11Workspace workspace { clients, paths, scheduler, iconFiles };
    x11::X11InputEvents inputEvents { clients };
    x11::X11EventMonitors eventMonitors { clients, scheduler };
    // One object shared by address between screens and panelWindows, so both work with the same
    // set of edges. It must stay above the two of them.
    ReservedEdges reservedEdges;
    QtScreens screens { &reservedEdges };
    // The executable is passed as a function, so its path is asked for when needed rather than
    // fixed here. The lambda reaches processes through this, which holds even during construction
    // because processes is declared earlier.
    XdgLoginItems loginItems { XdgLoginItems::autostartFolderOf(QProcessEnvironment::systemEnvironment()),
        QString::fromLatin1(build::bundleIdentifier), QByteArray(build::desktopEntry),
        [this] { return processes.ownExecutable(); } };
    x11::X11PanelWindows panelWindows { &reservedEdges };
    LinuxProcessScheduling processScheduling;
    DBusSessionEvents sessionEvents;
    LauncherEntryBadges dockBadges { workspace, QDBusConnection::sessionBus() };
    // path() drops the last component: /home/u/.local/share/applications becomes
    // /home/u/.local/share, the data folder that holds the user's applications folder.
    LinuxScripting scripting { QFileInfo(paths.userApplications()).path(), paths.applicationFolders(),
        processes, MimeAppsDefaultHandlers::standardListFiles(QProcessEnvironment::systemEnvironment()) };
    UPowerPower power { QDBusConnection::systemBus() };
    ProcCpuStatistics cpuStatistics;
    SysfsBacklight brightness { QStringLiteral("/sys"), QDBusConnection::systemBus() };
    PulseAudio audio;
    // The seat path is read from the environment once, here; it is an empty string when the
    // variable is unset.
    LinuxSessionActions sessionActions { QDBusConnection::systemBus(), QDBusConnection::sessionBus(),
        qEnvironmentVariable("XDG_SEAT_PATH") };
    XdgInstalledApplications installedApplications { paths.applicationFolders(),
        XdgInstalledApplications::messagesLocale(QProcessEnvironment::systemEnvironment()) };
    ScreenSaverDisplayAwake displayAwake { QDBusConnection::sessionBus(), QDBusConnection::systemBus() };
    x11::X11Capture capture { x11, clients };
    x11::X11DraggedFiles draggedFiles { x11, scheduler };
    // The fields are filled by position. The MIME type and the package file name stand side by
    // side and are both plain strings, so check the order against Setup when changing either.
    XdgFileTypes fileTypes { XdgFileTypes::Setup {
                                 XdgFileTypes::dataHomeOf(QProcessEnvironment::systemEnvironment()),
                                 XdgFileTypes::configHomeOf(QProcessEnvironment::systemEnvironment()),
                                 paths.applicationFolders(),
                                 MimeAppsDefaultHandlers::standardListFiles(
                                     QProcessEnvironment::systemEnvironment()),
                                 QString::fromLatin1(build::bundleIdentifier),
                                 QByteArray(build::desktopEntry),
                                 QStringLiteral("application/x-qpak"),
                                 QString::fromLatin1(build::packageMimeTypeFileName),
                                 QByteArray(build::packageMimeType),
                                 [this] { return processes.ownExecutable(); },
                             },
        processes };
    NoDock dock;
};

// backends_ is declared before platform_ in the class, so it exists when the second initializer
// dereferences it, and platform_ is destroyed before the backends it was filled from. Platform is
// filled by position, so this list must follow the order of its fields, which differs from the
// order in Backends.
NativePlatform::NativePlatform()
    : backends_(std::make_unique<Backends>()),
      platform_(std::make_unique<platform::Platform>(platform::Platform { backends_->clock,
          backends_->scheduler, backends_->paths, backends_->defaults, backends_->processes,
          backends_->hotKeys, backends_->systemInfo, backends_->instanceChannel, backends_->accessibility,
          backends_->windowServer, backends_->workspace, backends_->inputEvents, backends_->screens,
          backends_->loginItems, backends_->panelWindows, backends_->processScheduling,
          backends_->sessionEvents, backends_->dockBadges, backends_->scripting, backends_->eventMonitors,
          backends_->power, backends_->iconFiles, backends_->cpuStatistics, backends_->brightness,
          backends_->audio, backends_->sessionActions, backends_->installedApplications,
          backends_->displayAwake, backends_->capture, backends_->draggedFiles, backends_->fileTypes, backends_->dock }))
{ }

// Defined here because Backends is only declared in the header, and unique_ptr needs the complete
// type to delete it.
NativePlatform::~NativePlatform() = default;

} // namespace deze::native

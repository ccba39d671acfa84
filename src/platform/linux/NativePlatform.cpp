#include "platform/linux/NativePlatform.h"

#include "BuildConfig.h"
#include "platform/linux/FileDefaults.h"
#include "platform/linux/LinuxProcessScheduling.h"
#include "platform/linux/LocalInstanceChannel.h"
#include "platform/linux/OsReleaseSystemInfo.h"
#include "platform/linux/QtProcesses.h"
#include "platform/linux/QtScheduler.h"
#include "platform/linux/SystemClock.h"
#include "platform/linux/XdgLoginItems.h"
#include "platform/linux/XdgPaths.h"
#include "platform/x11/X11HotKeys.h"
#include "platform/x11/X11PanelWindows.h"

namespace deze::native {

struct NativePlatform::Parts {
    SystemClock clock;
    QtScheduler scheduler;
    XdgPaths paths;
    FileDefaults defaults { paths.preferences() };
    QtProcesses processes;
    x11::X11HotKeys hotKeys { scheduler };
    OsReleaseSystemInfo systemInfo;
    LocalInstanceChannel instanceChannel { paths, QString::fromLatin1(build::bundleIdentifier),
        systemInfo.userId() };
    XdgLoginItems loginItems { XdgLoginItems::autostartFolderOf(QProcessEnvironment::systemEnvironment()),
        QString::fromLatin1(build::bundleIdentifier), QString::fromLatin1(build::displayName),
        [this] { return processes.ownExecutable(); } };
    x11::X11PanelWindows panelWindows;
    LinuxProcessScheduling processScheduling;
};

NativePlatform::NativePlatform()
    : parts_(std::make_unique<Parts>()),
      platform_(std::make_unique<platform::Platform>(
          platform::Platform { parts_->clock, parts_->scheduler, parts_->paths, parts_->defaults,
              parts_->processes, parts_->hotKeys, parts_->systemInfo, parts_->instanceChannel,
              parts_->loginItems, parts_->panelWindows, parts_->processScheduling }))
{ }

NativePlatform::~NativePlatform() = default;

} // namespace deze::native

/*
 * Wires the simulated parts into one platform::Platform and describes the program's own desktop
 * entry to the file types.
 */
#include "platform/sim/SimPlatform.h"

#include "BuildConfig.h"

namespace deze::sim {

// Members are built in the header's declaration order, not in the order written here. The clock
// fills the first two places of platform_.
SimPlatform::SimPlatform(QString homeFolder)
    : paths(std::move(homeFolder)),
      processes(clock),
      hotKeys(clock),
      instanceBus(clock),
      instanceChannel(instanceBus, QString::fromLatin1(build::bundleIdentifier), processes.ownProcessId()),
      platform_ { clock, clock, paths, defaults, processes, hotKeys, systemInfo, instanceChannel,
          desktop.accessibility(), desktop.windowServer(), desktop.workspace(), desktop.inputEvents(),
          desktop.screens(), loginItems, panelWindows, processScheduling, sessionEvents, desktop.dockBadges(),
          scripting, eventMonitors, power, iconFiles, cpuStatistics, brightness, audio, sessionActions,
          installedApplications, displayAwake, capture, draggedFiles, fileTypes, dock }
{
    // With home "/h" this is "/h/.local/share/applications/", the bundle identifier and
    // ".desktop". Only the description is filled in; no file is written.
    fileTypes.own.path = paths.userApplications() + u'/' + QString::fromLatin1(build::bundleIdentifier)
        + QStringLiteral(".desktop");
    fileTypes.own.resolvedPath = fileTypes.own.path;
    fileTypes.own.identifier = QString::fromLatin1(build::bundleIdentifier);
    fileTypes.own.executable = processes.ownExecutable();
}

} // namespace deze::sim

#include "platform/sim/SimPlatform.h"

#include "BuildConfig.h"

namespace deze::sim {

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
          installedApplications, displayAwake, capture, draggedFiles }
{ }

} // namespace deze::sim

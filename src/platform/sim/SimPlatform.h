/*
 * Owns one of each simulated service and hands them to the program through a single
 * platform::Platform. Most time-dependent parts take the same manual clock, so a test that turns
 * it moves them together. Several members are built from earlier ones, which makes the declaration
 * order part of the design.
 */
#pragma once

#include "platform/Platform.h"
#include "platform/sim/ManualClock.h"
#include "platform/sim/MemoryDefaults.h"
#include "platform/sim/ScriptedProcesses.h"
#include "platform/sim/SimAudio.h"
#include "platform/sim/SimBrightness.h"
#include "platform/sim/SimCapture.h"
#include "platform/sim/SimCpuStatistics.h"
#include "platform/sim/SimDesktop.h"
#include "platform/sim/SimDisplayAwake.h"
#include "platform/sim/SimDraggedFiles.h"
#include "platform/sim/SimEventMonitors.h"
#include "platform/sim/SimFileTypes.h"
#include "platform/sim/SimHotKeys.h"
#include "platform/sim/SimIconFiles.h"
#include "platform/sim/SimInstalledApplications.h"
#include "platform/sim/SimInstanceChannel.h"
#include "platform/sim/SimLoginItems.h"
#include "platform/sim/SimPanelWindows.h"
#include "platform/sim/SimDock.h"
#include "platform/sim/SimPaths.h"
#include "platform/sim/SimPower.h"
#include "platform/sim/SimProcessScheduling.h"
#include "platform/sim/SimScripting.h"
#include "platform/sim/SimSessionActions.h"
#include "platform/sim/SimSessionEvents.h"
#include "platform/sim/SimSystemInfo.h"

#include <memory>

namespace deze::sim {

// The simulated desktop: every platform door scripted and inspectable. Tests reach the concrete
// implementations through the members; the program's code sees only platform().
class SimPlatform {
public:
    explicit SimPlatform(QString homeFolder);
    // A copied instance channel would still refer to the bus of the source object, so copying is
    // ruled out.
    SimPlatform(const SimPlatform&) = delete;
    SimPlatform& operator=(const SimPlatform&) = delete;

    platform::Platform& platform() { return platform_; }

    // Declared first because later members take it in their constructors; it is therefore also
    // destroyed last.
    ManualClock clock;
    SimPaths paths;
    MemoryDefaults defaults;
    // Must stay above instanceChannel, which is given this object's own process id when it is
    // built.
    ScriptedProcesses processes;
    SimHotKeys hotKeys;
    SimSystemInfo systemInfo;
    // The user's instances; this platform's own channel is one of them.
    SimInstanceBus instanceBus;
    // Keeps a reference to instanceBus, so the bus has to be declared before it.
    SimInstanceChannel instanceChannel;
    SimDesktop desktop { clock };
    SimLoginItems loginItems;
    SimPanelWindows panelWindows;
    SimProcessScheduling processScheduling;
    SimSessionEvents sessionEvents;
    SimEventMonitors eventMonitors { clock };
    SimPower power;
    SimIconFiles iconFiles;
    SimCpuStatistics cpuStatistics;
    SimBrightness brightness;
    SimAudio audio;
    SimSessionActions sessionActions;
    SimInstalledApplications installedApplications;
    SimDisplayAwake displayAwake;
    SimCapture capture;
    SimDraggedFiles draggedFiles;
    SimFileTypes fileTypes { clock };
    SimDock dock;
    // Reads paths while being built, so paths must come earlier. Home "/h" gives
    // "/h/.local/share/Trash/files".
    SimScripting scripting { paths.home() + QStringLiteral("/.local/share/Trash/files") };

private:
    // Last, so that everything passed to it, including what desktop's accessors return, already
    // exists.
    platform::Platform platform_;
};

} // namespace deze::sim

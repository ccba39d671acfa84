#pragma once

#include "platform/Platform.h"
#include "platform/sim/ManualClock.h"
#include "platform/sim/MemoryDefaults.h"
#include "platform/sim/ScriptedProcesses.h"
#include "platform/sim/SimDesktop.h"
#include "platform/sim/SimPaths.h"

#include <memory>

namespace deze::sim {

// The simulated desktop: every platform part scripted and inspectable. Tests reach the concrete
// parts through the members; the program's code sees only platform().
class SimPlatform {
public:
    explicit SimPlatform(QString homeFolder);
    SimPlatform(const SimPlatform&) = delete;
    SimPlatform& operator=(const SimPlatform&) = delete;

    platform::Platform& platform() { return platform_; }

    ManualClock clock;
    SimPaths paths;
    MemoryDefaults defaults;
    ScriptedProcesses processes;
    SimDesktop desktop { clock };

private:
    platform::Platform platform_;
};

} // namespace deze::sim

#include "platform/sim/SimPlatform.h"

namespace deze::sim {

SimPlatform::SimPlatform(QString homeFolder)
    : paths(std::move(homeFolder)),
      processes(clock),
      platform_ { clock, clock, paths, defaults, processes, desktop.accessibility(), desktop.windowServer(),
          desktop.workspace(), desktop.inputEvents(), desktop.screens() }
{ }

} // namespace deze::sim

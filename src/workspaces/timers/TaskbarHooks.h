#pragma once

namespace deze::workspaces {

// What the taskbar-refresh tick asks of the taskbar after it published: one sample of the
// processor load meter.
class TaskbarHooks {
public:
    virtual ~TaskbarHooks() = default;

    virtual void sampleCPUUsage() = 0;
};

} // namespace deze::workspaces

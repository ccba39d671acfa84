#pragma once

namespace deze::workspaces {

// What the taskbar-refresh tick asks of the taskbar after it published: one sample of the
// processor load meter.
class TaskbarHooks {
public:
    virtual ~TaskbarHooks() = default;

    virtual void sampleCPUUsage() = 0;
    // Whether a sample reads anything now: while none does, a refresh tick that published
    // nothing need not come again until something changes.
    virtual bool samplesCPUUsage() const { return true; }
};

} // namespace deze::workspaces

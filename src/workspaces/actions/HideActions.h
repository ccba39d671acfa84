#pragma once

#include "model/StateTypes.h"
#include "platform/Accessibility.h"
#include "platform/Workspace.h"

namespace deze::workspaces {

class WindowOperations;

// Clearing the screen of other applications' windows: hiding or minimizing chosen applications,
// hiding every application, and Show Desktop.
class HideActions {
public:
    explicit HideActions(WindowOperations& ops) : ops_(ops) { }

    void hideApplications(const PidSet& processIdentifiers);
    void hideAllApplications();
    void hideAllWindows();
    void hideRunningApplicationsByMethod(const QList<platform::RunningApplication>& candidates);

    // A repeated Show Desktop run after a workspace switch that did not take is allowed once.
    static constexpr int showDesktopRetryLimit = 1;

private:
    void hideAllWindows(int retries);
    QList<platform::RunningApplication> candidates() const;
    platform::AXElementList windowsOf(qint32 pid) const;
    void minimizeWindows(const platform::RunningApplication& app, const platform::AXElementList& windows);

    WindowOperations& ops_;
};

} // namespace deze::workspaces

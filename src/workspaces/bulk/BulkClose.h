#pragma once

#include "model/StateTypes.h"
#include "platform/Accessibility.h"
#include "workspaces/bulk/BulkCloseScope.h"
#include "workspaces/closing/CloseVerificationTarget.h"

#include <QString>

#include <optional>

namespace deze::workspaces {

class WindowOperations;

// One application as the Start Menu's running-applications list shows it.
struct StartMenuRunningApplication {
    qint32 processIdentifier = 0;
    QString name;
    std::optional<QString> bundleIdentifier;
};

// Closing many things at once: every window, the full-screen workspaces, everything, or quitting
// every application; of the given processes, or of all.
class BulkClose {
public:
    explicit BulkClose(WindowOperations& ops) : ops_(ops) { }

    void confirmBulkCloseOperation(BulkCloseScope scope, const std::optional<PidSet>& filter);
    void performBulkCloseOperation(BulkCloseScope scope, const std::optional<PidSet>& filter);
    void closeTabsOfProcesses(const PidSet& processes);
    void closeAllTabs();
    void pressCloseInFullScreenWorkspaces(const std::optional<PidSet>& filter);

    // The Start Menu's services that the scopes lean on.
    QList<StartMenuRunningApplication> startMenuRunningApplications();
    bool quitSelectedRunningApplications(
        const QList<StartMenuRunningApplication>& apps, bool quit, bool everything);

private:
    bool busyForSelected();
    void pressWindowsOf(const std::optional<PidSet>& filter);
    void pressWindow(const platform::AXElement& window, bool finder);
    QList<CloseVerificationTarget> workspaceTargets(const PidSet* processes);
    PidSet finderPIDs();

    WindowOperations& ops_;
};

} // namespace deze::workspaces

#pragma once

#include "model/TaskRecords.h"

#include <QObject>

namespace deze::tracking {

// What window tracking asks of the refresh cycle and the workspaces (their timers, the Spaces, the
// per-workspace state). The workspaces are built on tracking, so tracking cannot hold them: it
// owns this port from its construction and calls its signals; the workspaces connect to each in
// their constructor and disconnect as they go. Every connection is direct: a call has run when it
// returns. Tracking built on its own (its tests) simply has nobody answering.
class RefreshCycle final : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    // The central refresh's own stages, in the order one refresh reaches them. A refresh that
    // gets as far as a list on the desktop, with complete scans when switching asked for, starts
    // a desktop scan cycle; when it published, it finishes the cycle at its end.
    void startDesktopScanCycle(bool publish);
    // Publishing only: restores the taskbar state saved for the workspace that became current.
    void restorePendingWorkspaceTaskbarState(const TaskList& ordered);
    // Restores the colour table saved for the workspace that became current, when it is pending.
    void restorePendingWorkspaceColors(const TaskList& sorted);
    void finishDesktopScanCycle();
    // The publishing pass of the taskbar-refresh tick ran: a desktop scan cycle under way ends.
    void desktopScanPublished();

    // A notification marked an application dirty: its changes are drawn after a short batch.
    void applicationsMarked();

    // Stores the current workspace's arrangement into its per-workspace state record.
    void saveCurrentWorkspaceTaskbarState();
    // Reads the Spaces into the workspace list again.
    void refreshManagedWorkspaceTasks();
    void switchToManagedWorkspace(const ManagedWorkspaceTask& target);
    // Restarts the window-scan and taskbar-refresh timers as the settings say.
    void rescheduleRefreshTimers();
    // Stops the window-scan and taskbar-refresh timers, and the background timer when asked.
    void invalidateRefreshTimers(bool includingBackground);
    void clearForcedUngroupedWindows();
    // Observers off, timers stopped, pending start-up work cancelled.
    void stopModel();
    // Forgets every per-workspace taskbar state (the full reset of the arrangement).
    void forgetWorkspaceTaskbarStates();
};

} // namespace deze::tracking

/*
 * Serves the TrackingCalls interface from two receivers: a Tracking object held by reference, and
 * an UnwiredTracking member that answers the Dock swipe and local icon calls. Callers see one
 * interface and cannot tell which receiver answered.
 */
#pragma once

#include "workspaces/UnwiredNeighbours.h"

namespace deze::tracking {
class Tracking;
}

namespace deze::workspaces {

// Window tracking's operations for the workspaces: what the tracking component carries goes to it,
// the rest is still unwired.
class TrackingAdapter final : public TrackingCalls {
public:
    explicit TrackingAdapter(tracking::Tracking& tracking) : tracking_(tracking) { }

    void refreshRunningApps(tracking::RefreshRequest request) override;
    void refreshTabTimestamps() override;
    void updateTabTimestamps(const TaskList& items) override;
    RunningAppItem makeWorkspaceTaskItem(const ManagedWorkspaceTask& task) override;
    void reconcileWorkspaceTaskState(const WorkspaceList& tasks) override;
    QStringList orderedTaskEntryIDs() override;
    StringSet currentWorkspaceScopeIDs() override;
    void pruneEmptyCustomGroups() override;
    void saveCustomGroups() override;
    void setAXObserverDeliverySuspended(bool suspended) override;
    PidSet observedApplicationPIDs() override;
    // Permissions and the taskbar-show refresh.
    void checkAccessibilityTrust() override;
    void showPermissionSetup(bool reset) override;
    void runTaskbarShowScan() override;
    void revealFreshRefresh() override;
    void postHeavyLoadDotsDrawnIfNeeded(const PidSet& pids) override;
    void scheduleActionRefresh() override;
    QString customLauncherID(const QString& path) override;
    std::optional<platform::SyntheticEvent> attachDockSwipeHIDPayload(
        const platform::SyntheticEvent& event) override
    {
        // The answer is an empty optional, which the interface defines as a gesture that cannot be
        // built, so callers must handle that case.
        return unwired_.attachDockSwipeHIDPayload(event);
    }
    void saveQuicklyLaunchLocalIcon(const QImage& image, const QString& key) override
    {
        // Stores no image; the call leaves at most a debug line.
        unwired_.saveQuicklyLaunchLocalIcon(image, key);
    }

private:
    // Not owned: it must outlive this adapter, since the forwarded calls use it without a check.
    tracking::Tracking& tracking_;
    // Owned, and so destroyed with the adapter. An operation moved over to Tracking no longer
    // passes through here.
    UnwiredTracking unwired_;
};

} // namespace deze::workspaces

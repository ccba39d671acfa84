/*
 * Gives the workspaces something to call for tracking, taskbar hooks and permission onboarding
 * when simple answers will do. The tracking class notes which operations were called, the hooks do
 * nothing at all, and the onboarding class answers from a defaults domain it borrows.
 */
#pragma once

#include "workspaces/Neighbours.h"

#include <QSet>

namespace deze::platform {
class DefaultsDomain;
}

namespace deze::workspaces {

// Stand-ins until the other components are wired in: each call does nothing, answers the empty
// value, and says so in one debug line per operation.
class UnwiredTracking final : public TrackingCalls {
public:
    void refreshRunningApps(tracking::RefreshRequest) override;
    void refreshTabTimestamps() override;
    void updateTabTimestamps(const TaskList&) override;
    RunningAppItem makeWorkspaceTaskItem(const ManagedWorkspaceTask& task) override;
    void reconcileWorkspaceTaskState(const WorkspaceList&) override;
    QStringList orderedTaskEntryIDs() override;
    StringSet currentWorkspaceScopeIDs() override;
    void pruneEmptyCustomGroups() override;
    void saveCustomGroups() override;
    void checkAccessibilityTrust() override;
    void showPermissionSetup(bool) override;
    void setAXObserverDeliverySuspended(bool) override;
    PidSet observedApplicationPIDs() override;
    void runTaskbarShowScan() override;
    void revealFreshRefresh() override;
    void postHeavyLoadDotsDrawnIfNeeded(const PidSet&) override;
    void scheduleActionRefresh() override;
    QString customLauncherID(const QString& path) override;
    std::optional<platform::SyntheticEvent> attachDockSwipeHIDPayload(
        const platform::SyntheticEvent&) override;
    void saveQuicklyLaunchLocalIcon(const QImage&, const QString&) override;

private:
    void unwired(const char* operation);
    // Operation names kept as bytes. A set holds a repeated name once, which is what limits a
    // frequently called operation to a single debug line.
    QSet<QByteArray> said_;
};

class UnwiredTaskbarHooks final : public TaskbarHooks {
public:
    // Silent no-ops: unlike the tracking class above, these leave no debug line, so a log without
    // them does not show that they were not called.
    void sampleCPUUsage() override { }
    void setSwellTaskbarVisible(bool) override { }
    void startSwellMonitoring() override { }
    void scheduleSwellUpdate() override { }
    void stopSwellMonitoring() override { }
    void removeAllSwellSurfaces() override { }
};

// The onboarding flags as the user defaults hold them, with no permission window of its own.
class DefaultsPermissionOnboarding final : public PermissionOnboarding {
public:
    // Keeps a reference to the defaults domain, which must therefore outlive this object; the flag
    // is copied at construction.
    DefaultsPermissionOnboarding(platform::DefaultsDomain& defaults, bool legacyPermissionReset)
        : defaults_(defaults), legacy_(legacyPermissionReset)
    { }

    bool usesNewPermissionOnboarding() override;
    bool isPermissionSetupPending() override;
    bool shouldPresentPermissionSetup(bool accessibilityTrusted) override;
    // A constant answer: this class has no window to present or queue, so there is never one to
    // wait for.
    bool permissionWindowPresentedOrQueued() override { return false; }

private:
    platform::DefaultsDomain& defaults_;
    bool legacy_;
};

} // namespace deze::workspaces

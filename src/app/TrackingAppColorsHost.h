/*
 * Declares the adapter through which the colour code reaches tracking and workspaces; forward
 * declarations are enough here because it holds only references.
 */
#pragma once

#include "appearance/AppColorsHost.h"

namespace deze::tracking {
class Tracking;
}
namespace deze::workspaces {
class Workspaces;
}

namespace deze::app {

// The application colours' reach into window tracking and the workspaces.
class TrackingAppColorsHost final : public appearance::AppColorsHost {
public:
    TrackingAppColorsHost(tracking::Tracking& tracking, workspaces::Workspaces& workspaces);

    void reapplyTaskbarState() override;
    void setLiveTabColor(const std::optional<QString>& color, const QString& taskID) override;
    std::optional<QString> workspaceApplicationBundleIdentifier(
        const ManagedWorkspaceTask& workspace) override;
    bool isCurrentWorkspaceNonDesktop() override;
    void reloadApplicationIcons() override;
    QList<RunningAppGroup> automaticGroups() override;
    void refreshLiveTabColors() override;

private:
    // Neither object is owned: both must outlive this host, since its methods use them without a
    // check.
    tracking::Tracking& tracking_;
    workspaces::Workspaces& workspaces_;
};

} // namespace deze::app

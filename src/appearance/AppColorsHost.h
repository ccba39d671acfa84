#pragma once

#include "model/TaskRecords.h"

#include <QList>
#include <QString>

#include <optional>

namespace deze::appearance {

// What the application and workspace colours need of window tracking and the workspaces, which
// sit above them: the composition hands them over through this.
class AppColorsHost {
public:
    virtual ~AppColorsHost() = default;

    // Recomputes the live tab colours and publishes the tasks.
    virtual void reapplyTaskbarState() = 0;
    // The task's hand-chosen colour; none releases it.
    virtual void setLiveTabColor(const std::optional<QString>& color, const QString& taskID) = 0;
    // The bundle identifier of the running application a workspace is named after, if any.
    virtual std::optional<QString> workspaceApplicationBundleIdentifier(const ManagedWorkspaceTask& workspace)
        = 0;
    // The taskbar shows the desktop's tasks while a full-screen workspace is current.
    virtual bool isCurrentWorkspaceNonDesktop() = 0;
    // Every task icon drawn again.
    virtual void reloadApplicationIcons() = 0;
    // The groups the grouping rules make of the windows now.
    virtual QList<RunningAppGroup> automaticGroups() = 0;
    // The tasks' and the automatic groups' colours anew, the user's own kept.
    virtual void refreshLiveTabColors() = 0;
};

} // namespace deze::appearance

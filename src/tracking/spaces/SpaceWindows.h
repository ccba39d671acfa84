#pragma once

#include "model/StateTypes.h"

#include <QSet>

#include <functional>
#include <optional>

namespace deze {
class AppModel;
}
namespace deze::platform {
struct Platform;
}

namespace deze::tracking {

class TaskActivation;

// One window of a workspace, for the workspace close flows.
struct WorkspaceWindowCloseTarget {
    qint32 pid = 0;
    quint32 windowID = 0;
    QString workspaceName;
    ManagedWorkspaceTask workspace;

    friend bool operator==(const WorkspaceWindowCloseTarget&, const WorkspaceWindowCloseTarget&) = default;
};

// Which windows and applications live on a Space, from the window server; nothing is cached.
class SpaceWindows {
public:
    SpaceWindows(const AppModel& model, platform::Platform& platform, TaskActivation& activation);

    // Nothing when the Space number is 0 or the window server cannot tell.
    std::optional<QSet<quint32>> windowNumbersInSpace(const ManagedWorkspaceTask& workspace);
    PidSet processIDsInWorkspace(const ManagedWorkspaceTask& workspace);
    // No filter admits every process; an empty one admits none.
    QList<WorkspaceWindowCloseTarget> fullScreenWindowTargets(
        const WorkspaceList& workspaces, const std::optional<PidSet>& processFilter);
    bool workspaceContainsWindow(
        const ManagedWorkspaceTask& workspace, quint32 windowNumber, const RunningAppItem& task);
    std::optional<ManagedWorkspaceTask> spaceOfTaskEntry(const RunningAppItem& task);

private:
    bool isRegular(qint32 pid);

    const AppModel& model_;
    platform::Platform& platform_;
    TaskActivation& activation_;
};

} // namespace deze::tracking

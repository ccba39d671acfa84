#pragma once

#include "model/TaskRecords.h"

#include <QColor>
#include <QString>

#include <optional>

namespace deze {

class AppModel;
namespace taskbar {
class TaskCommands;
}

// The id under which the workspaces group keeps its temporary colour.
inline constexpr QStringView workspaceGroupTaskID = u"workspace-group";
// What "Default" under the stored default colour brings back.
inline constexpr QStringView workspaceGroupFactoryColor = u"Custom:#2061F7";

// The workspaces group's tab colour: the temporary colour when there is one (at the model's tab
// colour opacity), else the stored default at half opacity. No colour for "Default" or an
// unreadable name; the tab then shows its plain highlight.
struct WorkspaceGroupTint {
    std::optional<QColor> color;
    double opacity = 0.5;
    QString name; // the name the colour came from
    bool temporary = false;
};
WorkspaceGroupTint workspaceGroupTint(const AppModel& model);

// The workspaces' display behaviour ("desktop" or "separate"): stored, saved, then the windows
// are placed for it again, even when the value did not change.
void setWorkspaceTaskbarBehavior(AppModel& model, taskbar::TaskCommands& actions, const QString& behavior);

// The stored default colour of the group (none: the factory colour); the temporary colour goes
// so that the new default shows at once.
void setWorkspaceGroupDefaultColor(
    AppModel& model, taskbar::TaskCommands& actions, const std::optional<QString>& name);

// The desktop workspace among the group's, when there is one.
std::optional<ManagedWorkspaceTask> firstDesktopWorkspace(const QList<ManagedWorkspaceTask>& workspaces);

// The workspace list's opacity: opaque with glass pop-ups (or forced so by the machine speed),
// else the group pop-up opacity.
double workspacePopupAlpha(const AppModel& model);

} // namespace deze

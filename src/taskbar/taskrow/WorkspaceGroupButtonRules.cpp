/*
 * Decides the colour, stored settings and list opacity of the workspaces group. The setters write
 * the model, save it and only then issue the command that makes the change visible;
 * workspaceGroupTint() reads the same model back.
 */
#include "taskbar/taskrow/WorkspaceGroupButtonRules.h"

#include "appearance/ColorValues.h"
#include "model/AppModel.h"
#include "taskbar/TaskCommands.h"
#include "taskbar/effects/TaskbarRoutines.h"

using namespace Qt::StringLiterals;

namespace deze {

WorkspaceGroupTint workspaceGroupTint(const AppModel& model)
{
    WorkspaceGroupTint tint;
    // Held in a local so that the iterator below stays valid until its value has been read.
    const StringMap live = model.liveTabColors();
    const auto temporary = live.find(workspaceGroupTaskID.toString());
    tint.temporary = temporary != live.end();
    tint.name = tint.temporary ? temporary.value() : model.workspaceGroupDefaultColor();
    // The named live colours are tried first; other names, such as "Custom:#2061F7", go to the
    // general lookup, which may give no colour.
    if (const auto named = appearance::liveTabColorFromRawValue(tint.name))
        tint.color = color(*named);
    else
        tint.color = appearance::colorForTabColorName(tint.name);
    tint.opacity = tint.temporary ? model.tabColorOpacity() : 0.5;
    return tint;
}

void setWorkspaceTaskbarBehavior(AppModel& model, taskbar::TaskCommands& actions, const QString& behavior)
{
    model.set(setting::workspaceTaskbarBehavior, behavior);
    model.saveAllSettings();
    actions.run(taskbar::TaskbarCommand::PlaceWorkspacesForDesktopBehavior);
}

void setWorkspaceGroupDefaultColor(
    AppModel& model, taskbar::TaskCommands& actions, const std::optional<QString>& name)
{
    // No name stores the factory colour itself, whereas the text "Default" would be stored as it
    // is and give no tint.
    model.set(setting::workspaceGroupDefaultColor, name.value_or(workspaceGroupFactoryColor.toString()));
    model.saveAllSettings();
    // A temporary colour takes precedence in workspaceGroupTint(), so it would hide the new
    // default if it stayed.
    actions.setTabColor(workspaceGroupTaskID.toString(), std::nullopt);
}

std::optional<ManagedWorkspaceTask> firstDesktopWorkspace(const QList<ManagedWorkspaceTask>& workspaces)
{
    for (const ManagedWorkspaceTask& ws : workspaces)
        if (ws.isDesktopSpace)
            return ws;
    return std::nullopt;
}

double workspacePopupAlpha(const AppModel& model)
{
    return model.speedOverriddenBool(u"glassGroupPopups", model.glassGroupPopups())
        ? 1.0
        : model.groupPopupOpacity();
}

} // namespace deze

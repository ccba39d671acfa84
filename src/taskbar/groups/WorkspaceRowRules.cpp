/*
 * Decides what a workspace row shows, which workspaces it can be placed with and how the behaviour
 * choices read; it draws nothing and changes nothing in the model. The row's face borrows its
 * time, strip and badge from the window-row rules by handing them the workspace's task, then
 * narrows the result by whether the workspace is full screen and by what its look carries.
 */
#include "taskbar/groups/WorkspaceRowRules.h"

#include "appearance/TabColors.h"
#include "model/AppModel.h"
#include "taskbar/groups/GroupPopupRowRules.h"
#include "taskbar/taskrow/TaskRowRules.h"
#include "tracking/actions/AttentionIndicators.h"

using namespace Qt::StringLiterals;

namespace deze {

WorkspaceRowFace workspaceRowFace(
    const AppModel& model, const ManagedWorkspaceTask& workspace, const WorkspaceRowFace::Inputs& in)
{
    // A window row's time, strips and badge, read for the workspace's task.
    GroupPopupRowFace::Inputs rowInputs;
    rowInputs.activeStrip = workspace.isCurrent;
    // The current workspace never counts as the previous one as well, so the row rules see one of
    // the two at most.
    rowInputs.previous = in.previous && !workspace.isCurrent;
    rowInputs.attention
        = in.look.applicationName && tracking::showsAttentionIndicator(model, *in.look.applicationName);
    const GroupPopupRowFace row = groupPopupRowFace(model, in.task, rowInputs);

    WorkspaceRowFace face;
    // Whatever is not a desktop Space counts as full screen.
    const bool fullScreen = !workspace.isDesktopSpace;
    face.fullScreenButtons = fullScreen;
    face.applicationIcon = fullScreen && in.look.applicationIcon && !in.look.applicationIcon->isNull();
    if (fullScreen) {
        face.timeText = row.timeText;
        face.dayText = row.dayText;
    }
    face.check = workspace.isCurrent;
    face.strip = row.strip;
    // Both rest 7 in from the ends; the current one reaches nearer them while it grows.
    face.stripInset = row.strip.kind == GroupStrip::Kind::None ? 0 : 7;
    face.customColor = appearance::tabDisplayColor(in.look.colorName);
    // A badge the row rules grant is still dropped when the look has no application name.
    face.badge = row.badge && in.look.applicationName.has_value();
    face.badgeStyle = row.badgeStyle;
    if (face.badge && model.notificationBadgeFull()) {
        // A stored colour without a display colour becomes transparent, so the tint is set
        // whenever a full badge shows.
        face.badgeTint
            = appearance::tabDisplayColor(tabColorNameFromStoredColor(model.notificationBadgeColor()))
                  .value_or(QColor(Qt::transparent));
        face.badgeTintGlass = row.surfaceGlass;
    }
    return face;
}

QList<ManagedWorkspaceTask> forcePlacementTargets(
    const QList<ManagedWorkspaceTask>& managed, const ManagedWorkspaceTask& workspace)
{
    QList<ManagedWorkspaceTask> out;
    for (const ManagedWorkspaceTask& other : managed)
        if (other.id != workspace.id)
            out << other;
    return out;
}

QList<WorkspaceBehaviorChoice> workspaceBehaviorChoices(const QString& current)
{
    QList<WorkspaceBehaviorChoice> out {
        { u"desktop"_s, u"Always Show Desktop Tasks"_s, u"desktopcomputer"_s },
        { u"separate"_s, u"Always Separate Workspaces"_s, u"square.split.2x1"_s },
    };
    // If `current` matches neither value, both titles stay unmarked.
    for (WorkspaceBehaviorChoice& c : out)
        if (c.value == current)
            c.title.prepend(u"✓ "_s);
    return out;
}

} // namespace deze

#pragma once

#include "model/TaskRecords.h"
#include "taskbar/TaskCommands.h"
#include "taskbar/groups/GroupTabRules.h"

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

namespace deze {

class AppModel;

// What one row of the workspace list shows, decided from the workspace, what tracking knows of
// it and the model.
struct WorkspaceRowFace {
    struct Inputs {
        taskbar::WorkspaceRowLook look;
        // The task that stands for the workspace (its time stamps and badge).
        RunningAppItem task;
        bool previous = false; // the previously active workspace
    };

    // A full-screen workspace's chevron (out of full screen) and red close mark; a desktop Space
    // has neither (closing one would ask and then do nothing).
    bool fullScreenButtons = false;
    // The application's icon marked as a workspace; else the workspace icon.
    bool applicationIcon = false;
    std::optional<QString> timeText;
    std::optional<QString> dayText; // only with a time text
    bool check = false;
    // At the row's bottom, inset 7 at rest (the current strip grows nearer the ends on a reveal).
    GroupStrip strip;
    double stripInset = 0;
    // The workspace's own tab colour behind the row; none for "Default" or no colour.
    std::optional<QColor> customColor;
    bool badge = false;
    QString badgeStyle;
    // With full badges on, the badge colour behind the label.
    std::optional<QColor> badgeTint;
    bool badgeTintGlass = false;
};

WorkspaceRowFace workspaceRowFace(
    const AppModel& model, const ManagedWorkspaceTask& workspace, const WorkspaceRowFace::Inputs& inputs);

// The workspaces "Force Placement" offers a workspace: every other managed one, in order.
QList<ManagedWorkspaceTask> forcePlacementTargets(
    const QList<ManagedWorkspaceTask>& managed, const ManagedWorkspaceTask& workspace);

// The two workspace display behaviours in menu order, titled with a check mark on the current.
struct WorkspaceBehaviorChoice {
    QString value;
    QString title;
    QString symbol;
};
QList<WorkspaceBehaviorChoice> workspaceBehaviorChoices(const QString& current);

} // namespace deze

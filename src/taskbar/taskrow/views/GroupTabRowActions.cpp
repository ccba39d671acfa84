/*
 * Turns a choice in a group tab's menu into a step in the task order, a settings page, a posted
 * notice or a call back into the row. offers tells whether an action has something behind it and
 * run carries it out; the priority and colour submenus are filled by calls of their own.
 */
#include "taskbar/taskrow/views/GroupTabRowActions.h"

#include "model/AppModel.h"
#include "model/NotificationCenter.h"
#include "shell/PanelNotifications.h"
#include "shell/Requests.h"
#include "taskbar/taskrow/PivoPriority.h"
#include "taskbar/taskrow/views/PivoPriorityMenu.h"
#include "taskbar/taskrow/views/TaskContextMenu.h"

using namespace Qt::StringLiterals;

namespace deze {

bool GroupTabRowActions::offers(TabRowAction action) const
{
    // Resizing works through a callback of the row, so a row that sets none does not offer it; the
    // other actions need no such check.
    return action != TabRowAction::armResize || static_cast<bool>(row_.toggleArmResize);
}

void GroupTabRowActions::run(TabRowAction action)
{
    switch (action) {
    case TabRowAction::setFirst:
        order_.setFirst();
        break;
    case TabRowAction::setLast:
        order_.setLast();
        break;
    case TabRowAction::moveLeft:
        order_.moveLeft();
        break;
    case TabRowAction::moveRight:
        order_.moveRight();
        break;
    case TabRowAction::moveToOverflow:
        order_.moveToOverflow();
        break;
    case TabRowAction::openGroupSettings:
        // The Settings window's rows, as a window's tab opens them.
        row_.requests.showSettingsTab(shell::LaunchListTab::settings, u"search.taskbarGrouping"_s);
        break;
    case TabRowAction::openWorkspaceSettings:
        row_.requests.showSettingsTab(shell::LaunchListTab::settings, u"search.workspace"_s);
        break;
    case TabRowAction::openColorSettings:
        row_.model.notificationCenter().post(notification::openApplicationColorsThroughSettings);
        break;
    case TabRowAction::armResize:
        if (row_.toggleArmResize)
            row_.toggleArmResize(group_.id);
        break;
    }
}

// The callback keeps the model's address and a copy of the group's id, so the model has to outlive
// the menu.
void GroupTabRowActions::addPivoPriorityMenu(QMenu& parent)
{
    ::deze::addPivoPriorityMenu(
        parent, [model = &row_.model, id = group_.id](bool high) { setPivoPriority(*model, id, high); });
}

void GroupTabRowActions::fillColorOptions(QMenu& menu)
{
    fillColorOptionsMenu(menu, colors_, true, row_.colorPicker);
}

} // namespace deze

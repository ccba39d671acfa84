/*
 * Turns what the user does on a task's tab or in its menus into commands, chosen by what the task
 * stands for. The constructor settles that once from the id: one of the program's own windows, a
 * managed workspace, or otherwise a plain window. Most actions then branch on those two results,
 * sending own windows to the pseudo task functions or nowhere, workspaces to workspace commands
 * and windows to task commands. The moves in the order and the colours are built only when asked
 * for, from the slot data copied at construction.
 */
#include "taskbar/taskrow/views/WindowTaskActions.h"

#include "model/AppModel.h"
#include "model/EntryId.h"
#include "model/NotificationCenter.h"
#include "shell/PanelNotifications.h"
#include "shell/Requests.h"
#include "taskbar/TaskCommands.h"
#include "taskbar/taskrow/PivoPriority.h"
#include "taskbar/taskrow/views/PivoPriorityMenu.h"
#include "taskbar/taskrow/views/TaskContextMenu.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace deze {

using taskbar::TaskCommand;
using taskbar::WorkspaceCommand;

namespace {
std::optional<TaskOrderSlot> orderSlotOf(const WindowTaskSlotInputs& slot)
{
    // An own window gets no slot, so order() returns nothing for it and offers() refuses the five
    // moves.
    if (isPseudoTask(slot.task.id))
        return std::nullopt;
    return TaskOrderSlot { slot.task.id, slot.entries, slot.mainRowCount, slot.setLastUnlocks };
}

// Compares window ids only. An empty result means that there are no custom groups or that each one
// already holds the task.
QList<RunningAppGroup> groupsWithout(taskbar::TaskCommands& commands, const QString& taskID)
{
    QList<RunningAppGroup> offered;
    for (const RunningAppGroup& group : commands.customTaskGroups()) {
        const bool holds = std::any_of(group.windows.begin(), group.windows.end(),
            [&](const RunningAppItem& window) { return window.id == taskID; });
        if (!holds)
            offered.append(group);
    }
    return offered;
}
} // namespace

// The members are initialized in the order the class declares them: `rowHeld_` takes over the
// pointer first, and `row_` then refers to what it holds, since `row` is empty after the move. The
// initializers below read `row_`, so the two must stay declared ahead of them. The workspace and
// the groups are looked up here once and do not follow later changes of the model.
WindowTaskActions::WindowTaskActions(
    std::shared_ptr<const WindowTaskRowContext> row, const WindowTaskSlotInputs& slot)
    : rowHeld_(std::move(row)),
      row_(*rowHeld_),
      task_(slot.task),
      own_(isPseudoTask(slot.task.id)),
      workspace_(workspaceOfTask(row_.model, slot.task.id)),
      orderSlot_(orderSlotOf(slot)),
      existingGroups_(groupsWithout(row_.commands, slot.task.id))
{ }

const TaskColorActions& WindowTaskActions::colors() const
{
    // Kept after the first call, so the colour name is the one the task had at that moment. When
    // setColors() has run before, its colours are returned and nothing is made here.
    if (!colors_)
        colors_ = std::make_unique<TaskColorActions>(
            row_.model, row_.commands, task_, windowTaskColorName(row_.model, task_), workspace_);
    return *colors_;
}

std::optional<TaskOrderActions> WindowTaskActions::order() const
{
    if (!orderSlot_)
        return std::nullopt;
    // Made anew on each call from the stored slot; callers must test the result, which is empty
    // for an own window.
    return TaskOrderActions(row_.model, row_.commands, windowTaskSubject(task_), *orderSlot_);
}

RunningAppItem WindowTaskActions::groupTask() const
{
    // A workspace enters a group as the item the commands make for it, not as the item its tab was
    // given.
    return workspace_ ? row_.commands.workspaceTaskItem(*workspace_) : task_;
}

bool WindowTaskActions::isWorkspaceWindow() const
{
    // Asks the id alone. It can be true while `workspace_` is empty, when no managed workspace
    // matched at construction; the actions then treat the task as a plain window.
    return EntryId::kindOf(task_.id) == EntryId::Kind::Workspace;
}

void WindowTaskActions::click()
{
    // The same three-way choice as in close() and quit(): own windows first, then a workspace that
    // was found, and a window for all the rest.
    if (own_)
        pseudoTaskClick(row_, task_.id);
    else if (workspace_)
        row_.commands.run(WorkspaceCommand::Open, *workspace_);
    else
        row_.commands.run(TaskCommand::Activate, task_);
}

void WindowTaskActions::close()
{
    if (own_)
        pseudoTaskClose(row_, task_.id);
    else if (workspace_)
        row_.commands.run(WorkspaceCommand::Close, *workspace_);
    else
        row_.commands.run(TaskCommand::Close, task_);
}

void WindowTaskActions::rescan()
{
    // The row may leave this callback empty, and calling an empty std::function throws.
    if (row_.rescanStale)
        row_.rescanStale({ task_.processIdentifier });
}

void WindowTaskActions::fillContextMenu(QMenu& menu)
{
    // The menu gets shared ownership of these actions, so they can outlive the tab's plan. This
    // needs an object already held by a shared pointer; on any other, shared_from_this() throws.
    fillTaskContextMenu(menu, shared_from_this());
}

void WindowTaskActions::quit()
{
    if (own_) {
        // Quitting one of our own windows only closes it; the Styles tab stays.
        if (task_.id != u"deze-styles"_s)
            pseudoTaskClose(row_, task_.id);
    } else if (workspace_) {
        row_.commands.run(WorkspaceCommand::QuitApplications, *workspace_);
    } else {
        row_.commands.run(TaskCommand::Quit, task_);
    }
}

void WindowTaskActions::maximize()
{
    // A workspace has no maximized state to set here, so it is opened instead; unMaximize() and
    // minimizeWindow() do the same. For an own window nothing happens.
    if (workspace_)
        row_.commands.run(WorkspaceCommand::Open, *workspace_);
    else if (!own_)
        row_.commands.run(TaskCommand::Maximize, task_);
}

void WindowTaskActions::unMaximize()
{
    if (workspace_)
        row_.commands.run(WorkspaceCommand::Open, *workspace_);
    else if (!own_)
        row_.commands.run(TaskCommand::Unmaximize, task_);
}

void WindowTaskActions::minimizeWindow()
{
    // There is no test for own windows here: they are sent HideOrMinimize like any other window.
    if (workspace_)
        row_.commands.run(WorkspaceCommand::Open, *workspace_);
    else
        row_.commands.run(TaskCommand::HideOrMinimize, task_);
}

void WindowTaskActions::toggleFullScreen()
{
    // A workspace is sent one fixed command rather than a toggle, so repeating it does not switch
    // back and forth.
    if (workspace_)
        row_.commands.run(WorkspaceCommand::Unfullscreen, *workspace_);
    else if (!own_)
        row_.commands.run(TaskCommand::ToggleFullScreen, task_);
}

void WindowTaskActions::newGroup()
{
    // Own windows take no part in groups, so the call does nothing for them.
    if (!own_)
        row_.commands.run(TaskCommand::NewGroup, groupTask());
}

void WindowTaskActions::addToExistingGroup(const RunningAppGroup& group)
{
    row_.commands.addToCustomGroup({ groupTask() }, group);
}

void WindowTaskActions::moveToParentGroup()
{
    if (!own_)
        row_.commands.run(TaskCommand::MoveToParentGroup, groupTask());
}

void WindowTaskActions::restoreParentGroup()
{
    if (!own_)
        row_.commands.run(TaskCommand::RestoreParentGroup, groupTask());
}

void WindowTaskActions::addFavorite()
{
    if (!own_)
        row_.commands.run(TaskCommand::AddToFavorites, task_);
}

void WindowTaskActions::armResize()
{
    // Without the row's callback there is nothing to arm; offersResize() tests the same callback,
    // so the entry and the action agree.
    if (row_.toggleArmResize)
        row_.toggleArmResize(task_.id);
}

bool WindowTaskActions::offers(TabRowAction action) const
{
    switch (action) {
    case TabRowAction::setFirst:
    case TabRowAction::setLast:
    case TabRowAction::moveLeft:
    case TabRowAction::moveRight:
    case TabRowAction::moveToOverflow:
        // The same slot that order() needs, so a move that is offered can also be made.
        return orderSlot_.has_value();
    case TabRowAction::openGroupSettings:
    case TabRowAction::openWorkspaceSettings:
    case TabRowAction::openColorSettings:
        return true;
    case TabRowAction::armResize:
        return offersResize();
    }
    // Reached only by a value outside the cases above; it is not offered.
    return false;
}

void WindowTaskActions::run(TabRowAction action)
{
    switch (action) {
    case TabRowAction::setFirst:
        // Each move tests order() again, so running one for an own window does nothing even if
        // offers() was not asked first.
        if (const std::optional<TaskOrderActions> moves = order())
            moves->setFirst();
        break;
    case TabRowAction::setLast:
        if (const std::optional<TaskOrderActions> moves = order())
            moves->setLast();
        break;
    case TabRowAction::moveLeft:
        if (const std::optional<TaskOrderActions> moves = order())
            moves->moveLeft();
        break;
    case TabRowAction::moveRight:
        if (const std::optional<TaskOrderActions> moves = order())
            moves->moveRight();
        break;
    case TabRowAction::moveToOverflow:
        if (const std::optional<TaskOrderActions> moves = order())
            moves->moveToOverflow();
        break;
    case TabRowAction::openGroupSettings:
        // The Settings tab with the grouping rows lit.
        row_.requests.showSettingsTab(shell::LaunchListTab::settings, u"search.taskbarGrouping"_s);
        break;
    case TabRowAction::openWorkspaceSettings:
        // The Settings tab at the workspace rows, the expert card open.
        row_.requests.showSettingsTab(shell::LaunchListTab::settings, u"search.workspace"_s);
        break;
    case TabRowAction::openColorSettings:
        // The Settings window answers on its Icons & Colors tab.
        row_.model.notificationCenter().post(notification::openApplicationColorsThroughSettings);
        break;
    case TabRowAction::armResize:
        armResize();
        break;
    }
}

// The callback keeps the model's address and a copy of the id, not this object, so it needs only
// the model to outlive the menu. The leading `::deze::` is required: the plain name would find
// this method, which hides the free function.
void WindowTaskActions::addPivoPriorityMenu(QMenu& parent)
{
    ::deze::addPivoPriorityMenu(
        parent, [model = &row_.model, id = task_.id](bool high) { setPivoPriority(*model, id, high); });
}

void WindowTaskActions::fillColorOptions(QMenu& menu)
{
    // Goes through colors(), so colours given by setColors() are the ones the menu shows.
    fillColorOptionsMenu(menu, colors(), true, row_.colorPicker);
}

} // namespace deze

/*
 * Fills the context menu of a window list's row, with one set of entries for an ordinary window
 * and another for a managed full-screen workspace. fillWindowRowMenu() decides once which of the
 * two the row is and hands the answer to the helpers, which add the sections in order. The entries
 * run later, when the context may be gone, so the small factories at the top build callbacks that
 * hold copies of the task or workspace and a pointer to the command object, which must outlive the
 * menu.
 */
#include "taskbar/groups/views/WindowRowMenu.h"

#include "model/AppModel.h"
#include "taskbar/TaskCommands.h"
#include "taskbar/groups/GroupTabRules.h"
#include "taskbar/groups/TabMenuItems.h"
#include "taskbar/groups/views/TabMenuItemViews.h"

#include <QMenu>

using namespace Qt::StringLiterals;

namespace deze {

namespace {

using taskbar::TaskCommand;
using taskbar::WorkspaceCommand;
using I = TabMenuItem;

// The action after the list has closed.
std::function<void()> closingFirst(const WindowRowMenuContext& c, std::function<void()> run)
{
    // Both callbacks are held by value, so the action does not depend on the context. An empty
    // closeList is skipped, but `run` must be callable.
    return [close = c.closeList, run = std::move(run)] {
        if (close)
            close();
        run();
    };
}

// The context holds `commands` as a reference, so its address is that of the command object itself
// and stays good after the context is gone. The task is copied as it was when the menu was filled.
std::function<void()> taskCommand(const WindowRowMenuContext& c, TaskCommand command)
{
    return [commands = &c.commands, command, task = c.task] { commands->run(command, task); };
}

// Like taskCommand(), but the command gets the workspace record instead of the row's task.
std::function<void()> workspaceCommand(
    const WindowRowMenuContext& c, WorkspaceCommand command, const ManagedWorkspaceTask& ws)
{
    return [commands = &c.commands, command, ws] { commands->run(command, ws); };
}

// Only the open entry depends on the kind of row: a workspace is opened by its own command, a
// window is activated. The other two act on the task in both cases.
void addApplicationMenu(
    QMenu& parent, const WindowRowMenuContext& c, const std::optional<ManagedWorkspaceTask>& ws)
{
    QMenu* menu = addTabSubmenu(parent, applicationMenuLabel(c.task));
    addTabMenuItem(*menu, I::open,
        closingFirst(c,
            ws ? workspaceCommand(c, WorkspaceCommand::Open, *ws) : taskCommand(c, TaskCommand::Activate)));
    addTabMenuItem(*menu, I::newWindow, closingFirst(c, taskCommand(c, TaskCommand::NewWindow)));
    addTabMenuItem(*menu, I::newTab, closingFirst(c, taskCommand(c, TaskCommand::NewTab)));
}

void addUngroupMenu(QMenu& parent, const WindowRowMenuContext& c)
{
    // The shown group's record with the row's window alone.
    RunningAppGroup single = c.group;
    // Narrowing the copy limits the command to this row: for a group of three windows,
    // ungroupWindows() gets a record that lists one. The shown group itself is not altered.
    single.windows = { c.task };
    // The context is captured by reference here because this helper is called only before the
    // function returns; the action it produces has its own copies.
    const auto ungroup = [&c, single](bool titles) {
        return closingFirst(
            c, [commands = &c.commands, single, titles] { commands->ungroupWindows(single, titles); });
    };
    QMenu* menu = addTabSubmenu(parent, tabMenuLabel(I::unGroupThisTab));
    addTabMenuItem(*menu, I::useTitles, ungroup(true));
    addTabMenuItem(*menu, I::noTitles, ungroup(false));
}

// Adds the two entries for joining a group to every row, and those for leaving or changing a
// parent group to workspaces alone.
void addGroupSection(
    QMenu& menu, const WindowRowMenuContext& c, const std::optional<ManagedWorkspaceTask>& ws)
{
    taskbar::TaskCommands* commands = &c.commands;
    // A workspace joins groups as the task that stands for it.
    const RunningAppItem member = ws ? commands->workspaceTaskItem(*ws) : c.task;
    addTabMenuItem(
        menu, I::addToNewGroup, [commands, member] { commands->run(TaskCommand::NewGroup, member); });
    QMenu* existing = addTabSubmenu(menu, tabMenuLabel(I::addToExistingGroup));
    fillExistingGroupsMenu(*existing, commands->customTaskGroups(), c.task,
        [commands, member](const RunningAppGroup& group) { commands->addToCustomGroup({ member }, group); });
    if (!ws)
        return;
    addTabMenuItem(menu, I::removeFromGroup, workspaceCommand(c, WorkspaceCommand::RemoveFromGroup, *ws));
    addTabMenuItem(menu, I::moveToParentGroup,
        [commands, member] { commands->run(TaskCommand::MoveToParentGroup, member); });
    addTabMenuItem(menu, I::restoreParentGroup,
        [commands, member] { commands->run(TaskCommand::RestoreParentGroup, member); });
}

// A workspace gets its own closing entries and returns early, so the window entries below never
// mix with them.
void addLastSection(QMenu& menu, const WindowRowMenuContext& c, const std::optional<ManagedWorkspaceTask>& ws)
{
    if (ws) {
        addTabMenuItem(menu, I::open, workspaceCommand(c, WorkspaceCommand::Open, *ws));
        addTabMenuItem(menu, I::unfullscreen, workspaceCommand(c, WorkspaceCommand::Unfullscreen, *ws));
        addTabMenuItem(menu, quitApplicationMenuLabel(c.task),
            workspaceCommand(c, WorkspaceCommand::QuitApplications, *ws));
        addTabMenuItem(menu, I::closeTab, closingFirst(c, workspaceCommand(c, WorkspaceCommand::Close, *ws)));
        return;
    }
    addTabMenuItem(menu, I::minimizeWindow, taskCommand(c, TaskCommand::HideOrMinimize));
    addTabMenuItem(menu, quitApplicationMenuLabel(c.task), taskCommand(c, TaskCommand::Quit));
    menu.addSeparator();
    addTabMenuItem(menu, I::closeTab, closingFirst(c, taskCommand(c, TaskCommand::Close)));
}

} // namespace

// Adds to the menu without clearing it, so the caller passes an empty one. Separators stand
// between sections, and the one after the size entries belongs to their branch, which avoids two
// in a row for a workspace.
void fillWindowRowMenu(QMenu& menu, const WindowRowMenuContext& c)
{
    // A "workspace:" id that names no managed workspace any more is an ordinary window here.
    const std::optional<ManagedWorkspaceTask> ws = workspaceTask(c.model, c.task.id);
    addApplicationMenu(menu, c, ws);
    menu.addSeparator();
    if (!ws) {
        addTabMenuItem(menu, I::maximizeWindow, taskCommand(c, TaskCommand::Maximize));
        addTabMenuItem(menu, I::unmaximizeWindow, taskCommand(c, TaskCommand::Unmaximize));
        // A task without a bundle identifier still gets the toggle; only this one identifier is
        // left out.
        if (c.task.bundleIdentifier.value_or(QString()) != u"com.apple.systempreferences"_s)
            addTabMenuItem(menu, I::fullscreenToggle, taskCommand(c, TaskCommand::ToggleFullScreen));
        menu.addSeparator();
    }
    addArrangeTabsMenu(menu, c.actions, ws.has_value());
    menu.addSeparator();
    addUngroupMenu(menu, c);
    menu.addSeparator();
    addGroupSection(menu, c, ws);
    addTabMenuItem(menu, I::addApplicationToFavorites, taskCommand(c, TaskCommand::AddToFavorites));
    menu.addSeparator();
    addColorOptionsSubmenu(menu, c.actions);
    addTabMenuItem(menu, I::colorAndIconSettings, tabRowStep(c.actions, TabRowAction::openColorSettings));
    menu.addSeparator();
    addLastSection(menu, c, ws);
}

} // namespace deze

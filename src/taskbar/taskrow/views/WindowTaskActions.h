#pragma once

#include "taskbar/groups/views/TabMenuItemViews.h"
#include "taskbar/taskrow/TaskColorActions.h"
#include "taskbar/taskrow/TaskOrderActions.h"
#include "taskbar/taskrow/views/TaskButtonActions.h"
#include "taskbar/taskrow/views/WindowTaskButtonWiring.h"

#include <memory>
#include <optional>

namespace deze {

// What one task's tab and its menus do, by the kind of task: a window, a managed workspace, or one
// of the program's own windows (the Settings window, the package editor, the Styles tab). A window
// comes forward, closes, quits, resizes, moves in the order, joins groups and takes colours; a
// workspace opens and closes as a whole; the program's own windows open and close their window and
// take no part in the order or the groups. Made by the task row for each plan of its tabs, always
// held by a shared pointer: its menu entries hold it too.
class WindowTaskActions final : public TaskButtonActions,
                                public TabRowActions,
                                public std::enable_shared_from_this<WindowTaskActions> {
public:
    // `row` is the row's one context, which every tab's actions share.
    WindowTaskActions(std::shared_ptr<const WindowTaskRowContext> row, const WindowTaskSlotInputs& slot);

    taskbar::TaskCommands& commands() const { return row_.commands; }
    appearance::TabSystemColorPicker& colorPicker() const { return row_.colorPicker; }

    const RunningAppItem& task() const { return task_; }
    // One of the program's own windows.
    bool isOwnWindow() const { return own_; }
    // The task stands for a workspace by its id, whether or not the workspace is still managed.
    bool isWorkspaceWindow() const;
    const std::optional<ManagedWorkspaceTask>& workspace() const { return workspace_; }
    // The order's moves, none for the program's own windows.
    std::optional<TaskOrderActions> order() const;
    // The custom groups that do not hold the task yet.
    const QList<RunningAppGroup>& existingGroups() const { return existingGroups_; }
    const TaskColorActions& colors() const;
    // The colours of another task (the group's first window's application) for the colour menus.
    void setColors(TaskColorActions colors)
    {
        colors_ = std::make_unique<TaskColorActions>(std::move(colors));
    }

    // TaskButtonActions
    void click() override;
    void close() override;
    void rescan() override;
    void fillContextMenu(QMenu& menu) override;

    void quit();
    void maximize();
    void unMaximize();
    void minimizeWindow();
    void toggleFullScreen();
    void newGroup();
    void addToExistingGroup(const RunningAppGroup& group);
    void moveToParentGroup();
    void restoreParentGroup();
    void addFavorite();
    bool offersResize() const { return static_cast<bool>(row_.toggleArmResize); }
    void armResize();

    // TabRowActions
    bool offers(TabRowAction action) const override;
    void run(TabRowAction action) override;
    bool offersPivoPriority() const override { return true; }
    void addPivoPriorityMenu(QMenu& parent) override;
    bool offersColorOptions() const override { return true; }
    void fillColorOptions(QMenu& menu) override;

private:
    std::shared_ptr<const WindowTaskRowContext> rowHeld_;
    const WindowTaskRowContext& row_;
    RunningAppItem task_;
    bool own_;
    std::optional<ManagedWorkspaceTask> workspace_;
    // The task that stands for the slot in groups: a workspace's own task item.
    RunningAppItem groupTask() const;
    // What the order's moves are made from when one runs: the row hands every tab new actions on
    // each plan, and nearly none of them is ever moved.
    std::optional<TaskOrderSlot> orderSlot_;
    QList<RunningAppGroup> existingGroups_;
    // Made when a menu first asks: the row makes actions for every tab on each plan, and their
    // colours are seldom asked for.
    mutable std::unique_ptr<TaskColorActions> colors_;
};

} // namespace deze

#pragma once

#include "taskbar/groups/views/TabMenuItemViews.h"
#include "taskbar/taskrow/TaskColorActions.h"
#include "taskbar/taskrow/TaskOrderActions.h"
#include "taskbar/taskrow/views/WindowTaskButtonWiring.h"

namespace deze {

// The task row's part of a group tab's menus: the group's moves in the order, its switcher
// priority, its colours, the settings entries and its resize handle.
class GroupTabRowActions final : public TabRowActions {
public:
    GroupTabRowActions(
        WindowTaskRowContext row, RunningAppGroup group, TaskOrderActions order, TaskColorActions colors)
        : row_(std::move(row)), group_(std::move(group)), order_(std::move(order)), colors_(std::move(colors))
    { }

    bool offers(TabRowAction action) const override;
    void run(TabRowAction action) override;
    bool offersPivoPriority() const override { return true; }
    void addPivoPriorityMenu(QMenu& parent) override;
    bool offersColorOptions() const override { return true; }
    void fillColorOptions(QMenu& menu) override;

private:
    WindowTaskRowContext row_;
    RunningAppGroup group_;
    TaskOrderActions order_;
    TaskColorActions colors_;
};

} // namespace deze

#pragma once

#include "model/TaskRecords.h"

#include <QWidget>

#include <memory>

namespace deze {
class AppModel;
class RevealPulse;
namespace taskbar {
class TaskCommands;
}
class TaskRow;
class WorkspacePopupPanelController;
} // namespace deze
namespace deze::platform {
struct Platform;
}

namespace deze::taskbar {

struct TaskEntrySlot;

// The widgets of the bar's task entries: the task row's slot of a window task (button, drag,
// drop, menus) and of the workspaces group with its workspace list; nothing (the row's plain
// face) for the kinds whose buttons are not built yet.
class WindowTaskButtons {
public:
    WindowTaskButtons(AppModel& model, platform::Platform& platform, taskbar::TaskCommands& commands);
    ~WindowTaskButtons();

    // The one factory of a task entry's widget (TaskbarRowsContext::taskEntryWidget).
    QWidget* taskEntryWidget(const TaskEntrySlot& slot, QWidget* parent);
    TaskRow& row() const { return *row_; }
    // The one workspace list of the program, opened by the workspaces group's button.
    WorkspacePopupPanelController& workspacePopup() const { return *workspacePopup_; }

private:
    AppModel& model_;
    std::unique_ptr<RevealPulse> pulse_;
    std::unique_ptr<WorkspacePopupPanelController> workspacePopup_;
    std::unique_ptr<TaskRow> row_;
};

} // namespace deze::taskbar

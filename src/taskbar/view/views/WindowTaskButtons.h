#pragma once

#include "model/TaskRecords.h"
#include "taskbar/view/views/TaskbarRowsContext.h"

#include <QWidget>

#include <memory>

namespace deze {
class AppModel;
class RevealPulse;
namespace taskbar {
class TaskCommands;
}
class TaskRow;
class TaskbarHighlightCoordinator;
class TaskbarSwellCoordinator;
class WorkspacePopupPanelController;
} // namespace deze
namespace deze::appearance {
class TabSystemColorPicker;
}
namespace deze::platform {
struct Platform;
}
namespace deze::shell {
class Alerts;
class Requests;
} // namespace deze::shell

namespace deze::taskbar {

struct TaskEntrySlot;

// The widgets of the bar's task entries: the task row's slot of a window task (button, drag,
// drop, menus), of a group and of the workspaces group with its workspace list; nothing (the
// row's plain face) for a lone workspace.
class WindowTaskButtons final : public TaskEntryWidgetFactory {
public:
    // `colorPicker`: what the menus' "Color Picker…" entries open. `swell`: the magnifier the
    // buttons hand their copies to; none: never magnified.
    WindowTaskButtons(AppModel& model, platform::Platform& platform, taskbar::TaskCommands& commands,
        shell::Requests& requests, appearance::TabSystemColorPicker& colorPicker,
        shell::Alerts* alerts = nullptr, TaskbarSwellCoordinator* swell = nullptr);
    ~WindowTaskButtons() override;

    // The one factory of a task entry's widget.
    QWidget* taskEntryWidget(const TaskEntrySlot& slot, QWidget* parent) override;
    TaskRow& row() const { return *row_; }
    // The one workspace list of the program, opened by the workspaces group's button.
    WorkspacePopupPanelController& workspacePopup() const { return *workspacePopup_; }

private:
    AppModel& model_;
    std::unique_ptr<RevealPulse> pulse_;
    std::unique_ptr<WorkspacePopupPanelController> workspacePopup_;
    std::unique_ptr<TaskbarHighlightCoordinator> hover_;
    std::unique_ptr<TaskRow> row_;
};

} // namespace deze::taskbar

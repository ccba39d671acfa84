#pragma once

#include "model/TaskRecords.h"

#include <QWidget>

#include <memory>

namespace deze {
class AppModel;
class RevealPulse;
class TaskActions;
} // namespace deze
namespace deze::platform {
struct Platform;
}

namespace deze::taskbar {

// The widgets of the task entries until the full task row replaces them: a window task button
// for an entry of one window, nothing (the row's plain face) for groups and workspaces.
class WindowTaskButtons {
public:
    WindowTaskButtons(AppModel& model, platform::Platform& platform, TaskActions& actions);
    ~WindowTaskButtons();

    // The one factory of a task entry's widget (TaskbarRowsContext::taskEntryWidget).
    QWidget* taskEntryWidget(const TaskbarEntry& entry, double width, bool titled, QWidget* parent);

private:
    AppModel& model_;
    platform::Platform& platform_;
    TaskActions& actions_;
    std::unique_ptr<RevealPulse> pulse_;
};

} // namespace deze::taskbar

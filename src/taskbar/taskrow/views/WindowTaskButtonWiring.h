#pragma once

#include "taskbar/taskrow/views/RunningAppButton.h"

#include <functional>

namespace deze::platform {
struct Platform;
}
namespace deze::appearance {
class TabSystemColorPicker;
}
namespace deze::shell {
class Requests;
}

namespace deze {

class AppModel;
namespace taskbar {
class TaskCommands;
}

// What the wiring reads from the row that owns the button.
struct WindowTaskRowContext {
    AppModel& model;
    platform::Platform& platform;
    taskbar::TaskCommands& commands;
    // What the menus' "Color Picker…" entries open.
    appearance::TabSystemColorPicker& colorPicker;
    // The Settings window's own task closes the window through it.
    shell::Requests& requests;
    bool zoomTaskbarTexts = false; // the view's setting
    // The arm toggle of the slot's resize handle; none: the tab has no resize entry.
    std::function<void(const QString&)> toggleArmResize;
    // A stale task's processes scanned again, as the pointer reaches its tab; none: not scanned.
    std::function<void(const PidSet&)> rescanStale;
};

struct WindowTaskSlotInputs {
    RunningAppItem task;
    double width = 120;
    bool blueStripAtTop = false;
    bool setLastUnlocks = false;
    QList<TaskbarEntry> entries;
    int mainRowCount = 0;
};

bool isPseudoTask(const QString& id);
// The managed workspace a workspace task (EntryId::Kind::Workspace) stands for, when there is one.
std::optional<ManagedWorkspaceTask> workspaceOfTask(const AppModel& model, const QString& id);
// The strip colour of a stored colour name, or `fallback`.
QColor stripColorOfName(const QString& name, const QColor& fallback);

// Every field of the window task button, its actions bound to the model's operations.
// `row` is shared by the actions of every tab made with it.
RunningAppButton::Config windowTaskButtonConfig(
    const std::shared_ptr<const WindowTaskRowContext>& row, const WindowTaskSlotInputs& slot);
// The colour a task's tab shows now: the full badge's, the package editor's preview, else the
// task's own.
std::optional<QString> windowTaskColorName(const AppModel& model, const RunningAppItem& task);

// The click and close of the program's own window tasks: the Settings window (or the permission
// window before the permission), the package editor in it, the Styles tab.
void pseudoTaskClick(const WindowTaskRowContext& row, const QString& id);
void pseudoTaskClose(const WindowTaskRowContext& row, const QString& id);

} // namespace deze

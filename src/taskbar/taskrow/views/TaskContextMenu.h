#pragma once

#include "taskbar/taskrow/views/RunningAppButton.h"

class QMenu;
class QWidget;

namespace deze::platform {
struct Platform;
}

namespace deze {

class TaskActions;

// What the menus reach besides the button's own callbacks.
struct TaskMenuServices {
    platform::Platform& platform;
    TaskActions& actions;
};

// The "Color Options" submenu's content for one button. `offerAppDefault`: a window (not a
// workspace) is offered its application's default colour. The colour picker opened from it lives
// as long as `pickerOwner`.
void fillColorOptionsMenu(
    QMenu& menu, const RunningAppButton::Config& button, bool offerAppDefault, QWidget* pickerOwner);
// Adds the "Color Options" submenu.
QMenu* addColorOptionsMenu(
    QMenu& parent, const RunningAppButton::Config& button, bool offerAppDefault, QWidget* pickerOwner);

// The context menu of every task but the Styles tab: the package editor's, a workspace's or a
// window's, chosen by the task.
void fillTaskContextMenu(
    QMenu& menu, const RunningAppButton::Config& button, TaskMenuServices services, QWidget* pickerOwner);
// The Styles tab's menu: "Close Tab" alone.
void fillStylesTaskMenu(QMenu& menu, const RunningAppButton::Config& button);

// "Open" of a window's application submenu: un-minimizes and raises its windows, then unhides
// and activates the application with all its windows.
void openApplicationFromMenu(const RunningAppItem& item, TaskMenuServices services);

// "Custom:#RRGGBB" of a colour's sRGB components, each rounded to the nearest step.
QString customColorName(const QColor& color);

} // namespace deze

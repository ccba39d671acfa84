#pragma once

#include "taskbar/taskrow/views/RunningAppButton.h"

class QAction;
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

// A menu entry showing its title and symbol, and a submenu likewise.
QAction* addMenuEntry(QMenu& menu, const QString& title, const QString& symbol, std::function<void()> run);
QMenu* addSubmenu(QMenu& parent, const QString& title, const QString& symbol);

// The colour lists of the colour menus for any owner of a colour: the temporary one ("Default",
// the colours, "Color Picker…") and the stored default one ("Default", the colours, "Color
// Picker…"). `set` receives none for "Default"; the picker starts at `pickerStart`.
void fillTemporaryColorList(QMenu& menu, const std::optional<QString>& pickerStart, QWidget* pickerOwner,
    const std::function<void(const std::optional<QString>&)>& set);
void fillDefaultColorList(QMenu& menu, const std::optional<QString>& pickerStart, QWidget* pickerOwner,
    const std::function<void(const std::optional<QString>&)>& set);

// "Custom:#RRGGBB" of a colour's sRGB components, each rounded to the nearest step.
QString customColorName(const QColor& color);

} // namespace deze

#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QColor;
class QMenu;

namespace deze::appearance {
class TabSystemColorPicker;
}

namespace deze {

class TaskColorActions;
class WindowTaskActions;

// The "Color Options" submenu's content for one tab. `offerAppDefault`: a window (not a
// workspace) is offered its application's default colour. Its "Color Picker…" entries open `picker`.
void fillColorOptionsMenu(QMenu& menu, const TaskColorActions& colors, bool offerAppDefault,
    appearance::TabSystemColorPicker& picker);
// Adds the "Color Options" submenu.
QMenu* addColorOptionsMenu(QMenu& parent, const TaskColorActions& colors, bool offerAppDefault,
    appearance::TabSystemColorPicker& picker);

// The context menu of a task: the Styles tab's "Close Tab" alone, else the package editor's, a
// workspace's or a window's, chosen by the task. The application submenu and the title toggle go
// to the task's commands.
void fillTaskContextMenu(QMenu& menu, const std::shared_ptr<WindowTaskActions>& task);

// A menu entry showing its title and symbol, and a submenu likewise. An entry with nothing to
// run is shown disabled.
QAction* addMenuEntry(QMenu& menu, const QString& title, const QString& symbol, std::function<void()> run);
QMenu* addSubmenu(QMenu& parent, const QString& title, const QString& symbol);

// The colour lists of the colour menus for any owner of a colour: the temporary one ("Default",
// the colours, "Color Picker…") and the stored default one ("Default", the colours, "Color
// Picker…"). `set` receives none for "Default"; `picker` starts at `pickerStart`.
void fillTemporaryColorList(QMenu& menu, const std::optional<QString>& pickerStart,
    appearance::TabSystemColorPicker& picker, const std::function<void(const std::optional<QString>&)>& set);
void fillDefaultColorList(QMenu& menu, const std::optional<QString>& pickerStart,
    appearance::TabSystemColorPicker& picker, const std::function<void(const std::optional<QString>&)>& set);

// "Custom:#RRGGBB" of a colour's sRGB components, each rounded to the nearest step.
QString customColorName(const QColor& color);

} // namespace deze

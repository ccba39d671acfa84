#pragma once

class QMenu;

namespace deze::taskbar {

class TaskCommands;

// The right-click menus of the bar's bulk controls. The minimize-all arrow's: "Minimize" (what
// the arrow's click does), "Hide All", "Desktop" and "Cancel"; the close-everything button's: the
// bulk close entries of the taskbar.
void fillMinimizeAllMenu(QMenu& menu, TaskCommands& commands);
void fillCloseEverythingMenu(QMenu& menu, TaskCommands& commands);

} // namespace deze::taskbar

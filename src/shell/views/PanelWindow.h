#pragma once

#include "platform/PanelWindows.h"

class QWidget;

namespace deze::shell {

// Makes a top-level widget one of the program's panels: a tool window of Qt's, and, before each
// showing, a native panel of `kind` with no taskbar or pager entry. `panels` must outlive it.
void makePanelWindow(QWidget& window, platform::PanelKind kind, platform::PanelWindows& panels);

} // namespace deze::shell

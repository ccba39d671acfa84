#pragma once

#include "platform/PanelWindows.h"

class QWidget;

namespace deze::shell {

// Makes a top-level widget one of the program's panels: a tool window of Qt's, and, before each
// showing, a native panel of `kind` with no taskbar or pager entry, whose help tags show while
// it is not the active window. `panels` must outlive it.
void makePanelWindow(QWidget& window, platform::PanelKind kind, platform::PanelWindows& panels);

// Help tags (tool tips) of `window` show while another window has the focus: Qt shows them only
// over the active window otherwise, and a panel is seldom that.
void showHelpTagsUnfocused(QWidget& window);

// Gives back the pixels a hidden top-level widget keeps of its last frame (on X11 shared memory
// the size of the window) until it shows again, and what was drawn into Qt's pixmap cache; its
// next showing draws it whole. Nothing while it is shown.
void releaseHiddenWindowPixels(QWidget& window);

} // namespace deze::shell

#pragma once

class QHBoxLayout;

namespace deze {
class AppModel;
}

namespace deze::settings {

// Rows of the behaviour cards, into the caller's horizontal stack.

// "CNTRL+ESC / SHFT+CNTRL+ESC" and the picker of what Control+Escape acts on. The box only writes
// `controlEscapeHotKeysEnabled`: the hot keys' owner registers or drops them when it changes. The
// picker stays usable while the box is off.
void controlEscapeActionsRow(QHBoxLayout& row, AppModel& model);

// "Normal Auto Hide Delay": a continuous slider over 0 to 2000 ms that stores whole milliseconds,
// and the stored value as text, shown as stored even beyond the slider's end.
void normalAutoHideDelayRow(QHBoxLayout& row, AppModel& model);

} // namespace deze::settings

#pragma once

#include "model/TaskRecords.h"

#include <QString>

namespace deze::taskbar {

// What a tab says on hover, as the other taskbars do: a window's tab its window's title (its
// application's name while the window has none), a group's tab its application and how many
// windows it holds, a group of one window that window's title.
QString windowTabToolTip(const RunningAppItem& window);
QString groupTabToolTip(const RunningAppGroup& group);

} // namespace deze::taskbar

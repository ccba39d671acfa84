#pragma once

class QAbstractScrollArea;

namespace deze::shell {

// Thin scroll bars for a scroll area drawn on the program's own surfaces: a rounded grey
// handle over a clear track, and no arrow buttons, so the bars show like scroll indicators on
// a light or dark panel alike.
void useThinScrollBars(QAbstractScrollArea& area);

// How wide (or high) such a bar is.
inline constexpr int thinScrollBarExtent = 8;

} // namespace deze::shell

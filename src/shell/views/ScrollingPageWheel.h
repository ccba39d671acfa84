#pragma once

class QWidget;

namespace deze::shell {

// In a page that scrolls, the wheel scrolls the page: a slider, spin box or pop-up inside a
// scroll area takes the wheel only once it has the focus (clicked or tabbed to), so that
// scrolling past a control never changes it. A wheel never hands such a control the focus.
// Covers `window`'s widgets and those of the windows parented to it (its sheets), for as long
// as `window` lives. Main thread.
void scrollPagesWithTheWheel(QWidget& window);

} // namespace deze::shell

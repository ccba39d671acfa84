#pragma once

#include <QEvent>

namespace deze::shell {

// Empties Qt's font cache. A widget that keeps text laid out (QStaticText) holds the font engine
// it was laid out with, which the cache's emptying does not free: the next paint would load a
// second engine beside it. So every widget is first sent fontCacheReleaseEvent() and drops
// such layouts, to lay them out again at its next paint.
void releaseFontCache();
QEvent::Type fontCacheReleaseEvent();

} // namespace deze::shell

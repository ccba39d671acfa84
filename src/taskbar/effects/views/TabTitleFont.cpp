#include "taskbar/effects/views/TabTitleFont.h"

#include <QPaintDevice>
#include <QPainter>

namespace deze {

QFont tabTitleFont(const QPainter& painter, bool bold)
{
    QFont font = painter.font();
    font.setPixelSize(12);
    font.setBold(bold);
    // A font keeps the resolution of the device it was made for, which its equality leaves out.
    const int dpi = painter.device() ? painter.device()->logicalDpiY() : 0;
    // Never destroyed: a font outliving the application's font cache has nothing left to free.
    static QFont& last = *new QFont;
    static int lastDpi = -1;
    if (dpi != lastDpi || font != last) {
        last = font;
        lastDpi = dpi;
    }
    return last;
}

} // namespace deze

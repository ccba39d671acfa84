#include "taskbar/magnification/views/SwellOverlay.h"

#include <QPainter>
#include <QWindow>

namespace deze {

SwellOverlay::SwellOverlay(QWidget& taskbarWindow, bool topLevel, std::function<void(QPainter&)> paint)
    : QWidget(topLevel ? nullptr : &taskbarWindow), topLevel_(topLevel), paint_(std::move(paint))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    if (topLevel) {
        // Unmanaged: the window manager neither places, decorates nor restacks it, and its many
        // moves and resizes cost it nothing.
        setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowTransparentForInput
            | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint
            | Qt::X11BypassWindowManagerHint);
        winId();
        if (QWindow* own = windowHandle(); own && taskbarWindow.windowHandle())
            own->setTransientParent(taskbarWindow.windowHandle());
    }
}

void SwellOverlay::paintEvent(QPaintEvent*)
{
    // A translucent window starts cleared; a child surface draws over the taskbar itself.
    QPainter painter(this);
    if (paint_)
        paint_(painter);
}

} // namespace deze

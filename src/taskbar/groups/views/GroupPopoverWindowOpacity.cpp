/*
 * A zero-sized child widget that passes a clamped opacity to the native window of the top-level
 * widget holding it. The wanted value is kept, so it can be applied again when a show or parent
 * change brings a native window.
 */
#include "taskbar/groups/views/GroupPopoverWindowOpacity.h"

#include "platform/PanelWindows.h"
#include "taskbar/groups/PopoverOpacity.h"

#include <QEvent>
#include <QWindow>

namespace deze {

GroupPopoverWindowOpacity::GroupPopoverWindowOpacity(
    platform::PanelWindows& panels, double opacity, QWidget* parent)
    : QWidget(parent), panels_(panels), opacity_(opacity)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(0, 0);
    apply();
}

void GroupPopoverWindowOpacity::setOpacity(double opacity)
{
    opacity_ = opacity;
    apply();
}

bool GroupPopoverWindowOpacity::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    // The native window exists once the pop-up is shown; a new parent may bring another.
    if (event->type() == QEvent::Show || event->type() == QEvent::ParentChange)
        apply();
    return handled;
}

void GroupPopoverWindowOpacity::apply()
{
    // Stored before the window checks, so appliedOpacity() gives the clamped value even while no
    // native window exists.
    applied_ = clampedPopoverOpacity(opacity_);
    QWidget* top = window();
    if (!top || !top->isWindow())
        return;
    if (QWindow* handle = top->windowHandle())
        panels_.setOpacity(*handle, applied_);
}

} // namespace deze

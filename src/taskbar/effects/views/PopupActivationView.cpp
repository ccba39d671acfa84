#include "taskbar/effects/views/PopupActivationView.h"

#include "platform/Scheduler.h"

#include <QPointer>

namespace deze {

PopupActivationView::PopupActivationView(platform::Scheduler& scheduler, QWidget* parent)
    : QWidget(parent), scheduler_(scheduler)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PopupActivationView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The pop-up's window exists on screen only after this turn. On X11 activating the
    // application is activating one of its windows, so a view gone by then activates nothing.
    scheduler_.post([view = QPointer<QWidget>(this)] {
        if (!view)
            return;
        QWidget* window = view->window();
        window->raise();
        // A pop-up shown without taking the focus (one that opens on hover) is only raised: Qt
        // refuses to activate a window that does not accept the focus, with a warning each time.
        if (!window->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus))
            window->activateWindow();
    });
}

} // namespace deze

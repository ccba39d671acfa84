/*
 * Tells every widget to drop its cached text layouts, then empties the font cache.
 */
#include "shell/views/FontCacheRelease.h"

#include <QApplication>
#include <QFont>
#include <QWidget>

namespace deze::shell {

QEvent::Type fontCacheReleaseEvent()
{
    // Registered once, since each registration yields a new number.
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

void releaseFontCache()
{
    const QList<QWidget*> widgets = QApplication::allWidgets();
    for (QWidget* widget : widgets) {
        QEvent event(fontCacheReleaseEvent());
        // Delivered synchronously, so handlers finish before the cleanup.
        QCoreApplication::sendEvent(widget, &event);
    }
    QFont::cleanup();
}

} // namespace deze::shell

#include "shell/views/PanelWindow.h"

#include <QBackingStore>
#include <QEvent>
#include <QPixmapCache>
#include <QWidget>
#include <QWindow>

namespace deze::shell {

namespace {

// The show event comes after the native window exists and before it is mapped: the one moment
// the window manager has not read its type and states yet.
class PanelMarker final : public QObject {
public:
    PanelMarker(QWidget& window, platform::PanelKind kind, platform::PanelWindows& panels)
        : QObject(&window), kind_(kind), panels_(panels)
    {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            auto* widget = static_cast<QWidget*>(watched);
            if (QWindow* handle = widget->windowHandle(); handle && widget->isWindow())
                panels_.markAsPanel(*handle, kind_);
        }
        return false;
    }

private:
    platform::PanelKind kind_;
    platform::PanelWindows& panels_;
};

} // namespace

void makePanelWindow(QWidget& window, platform::PanelKind kind, platform::PanelWindows& panels)
{
    // A dialog keeps its kind for Qt (modality, default buttons); everything else is a tool window.
    if (!(window.windowFlags() & Qt::Window) || window.windowType() == Qt::Window)
        window.setWindowFlag(Qt::Tool, true);
    showHelpTagsUnfocused(window);
    window.winId();
    new PanelMarker(window, kind, panels);
}

void showHelpTagsUnfocused(QWidget& window)
{
    window.setAttribute(Qt::WA_AlwaysShowToolTips);
}

void releaseHiddenWindowPixels(QWidget& window)
{
    if (window.isVisible() || !window.isWindow())
        return;
    // Qt sizes the store to the window again before it paints the next frame.
    if (QBackingStore* store = window.backingStore();
        store && store->size().width() * store->size().height() > 1)
        store->resize(QSize(1, 1));
    // Controls under a style sheet hand the style a palette of their own at every paint, and Qt's
    // styles key what they cache in the process-wide pixmap cache by the palette: each paint of
    // such a button left a picture no key asks for again, until the cache held its 10 MB.
    QPixmapCache::clear();
}

} // namespace deze::shell

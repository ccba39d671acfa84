#include "shell/views/ScrollingPageWheel.h"

#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QPointer>
#include <QScrollBar>
#include <QWidget>

namespace deze::shell {

namespace {

// The controls whose value a wheel step changes; a scroll bar is the page's own.
bool changesOnTheWheel(const QWidget& widget)
{
    if (qobject_cast<const QScrollBar*>(&widget))
        return false;
    return qobject_cast<const QAbstractSlider*>(&widget) || qobject_cast<const QAbstractSpinBox*>(&widget)
        || qobject_cast<const QComboBox*>(&widget);
}

// Whether `widget` lies in a scroll area's page, and in `window` or a window parented to it.
bool inScrollingPageOf(const QWidget& widget, const QWidget& window)
{
    bool scrolls = false;
    for (const QWidget* parent = widget.parentWidget(); parent; parent = parent->parentWidget()) {
        if (parent == &window)
            return scrolls;
        if (qobject_cast<const QAbstractScrollArea*>(parent))
            scrolls = true;
    }
    return false;
}

// Sees every event of the application, for the few it is about: a wheel over a control, and a
// control polished before its first show.
class PageWheelPolicy final : public QObject {
public:
    explicit PageWheelPolicy(QWidget& window) : QObject(&window), window_(window)
    {
        qApp->installEventFilter(this);
        for (QWidget* widget : window.findChildren<QWidget*>())
            keepFocusFromTheWheel(*widget);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Polish:
            if (watched->isWidgetType())
                keepFocusFromTheWheel(*static_cast<QWidget*>(watched));
            return false;
        case QEvent::Wheel: {
            if (!watched->isWidgetType())
                return false;
            const auto& widget = *static_cast<QWidget*>(watched);
            if (widget.hasFocus() || !changesOnTheWheel(widget) || !inScrollingPageOf(widget, window_))
                return false;
            // Not taken: the application hands it on to the parents, up to the page.
            event->ignore();
            return true;
        }
        default:
            return false;
        }
    }

private:
    // A control that takes the focus from a wheel would take the wheel's steps with it.
    void keepFocusFromTheWheel(QWidget& widget)
    {
        if ((widget.focusPolicy() & Qt::WheelFocus) == Qt::WheelFocus && changesOnTheWheel(widget)
            && inScrollingPageOf(widget, window_))
            widget.setFocusPolicy(Qt::StrongFocus);
    }

    QWidget& window_;
};

} // namespace

void scrollPagesWithTheWheel(QWidget& window)
{
    new PageWheelPolicy(window);
}

} // namespace deze::shell

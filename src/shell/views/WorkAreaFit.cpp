/*
 * Keeps top-level windows, frame included, inside the part of the screen left to them.
 * keepInsideWorkArea attaches an event filter that calls fitIntoWorkArea on show, when a frame
 * appears and when the window outgrows the area. The fit measures the frame as it is at that
 * moment, works out the content rectangle and applies only what differs.
 */
#include "shell/views/WorkAreaFit.h"

#include "shell/WindowFit.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace deze::shell {

namespace {

// The frame's thickness on each side, all zero while the window has no frame. A frame at (100,100)
// of 404x430 around content at (102,128) of 400x400 gives left 2, top 28, right 2 and bottom 2.
QMargins decorationOf(const QWidget& window)
{
    const QRect frame = window.frameGeometry();
    const QRect content = window.geometry();
    return { content.left() - frame.left(), content.top() - frame.top(), frame.right() - content.right(),
        frame.bottom() - content.bottom() };
}

class WorkAreaKeeper final : public QObject {
public:
    WorkAreaKeeper(QWidget& window, std::function<QRect()> area) : QObject(&window), area_(std::move(area))
    {
        // The filter is also the window's child, so it goes when the window does and nobody else
        // has to hold it.
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto& window = *static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::Show:
            fitIntoWorkArea(window, area_());
            awaitingFrame_ = true;
            break;
        case QEvent::Move:
        case QEvent::Resize:
            // The window manager's frame arrives with the move that puts the window inside it.
            if (awaitingFrame_ && window.frameGeometry() != window.geometry()) {
                // Cleared before the fit, because the resize and move that a fit makes come back
                // through this filter and would enter this branch again.
                awaitingFrame_ = false;
                fitIntoWorkArea(window, area_());
            } else if (event->type() == QEvent::Resize && window.isVisible()) {
                // A window that grows (a message row, a section opening) stays inside as well.
                const QRect area = area_();
                if (!area.isEmpty() && !area.contains(window.frameGeometry()))
                    fitIntoWorkArea(window, area);
            }
            break;
        case QEvent::Hide:
            awaitingFrame_ = false;
            break;
        default:
            break;
        }
        // The events are only observed; returning true would keep them from the window.
        return false;
    }

private:
    std::function<QRect()> area_;
    bool awaitingFrame_ = false;
};

} // namespace

QRect workAreaAt(QPoint point)
{
    const QScreen* screen = QGuiApplication::screenAt(point);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void fitIntoWorkArea(QWidget& window, const QRect& area)
{
    if (area.isEmpty())
        return;
    const QMargins decoration = decorationOf(window);
    // Lowered before the resize, which Qt holds to the minimum size: a minimum height of 900 would
    // keep the window 900 tall where the area has room for 700.
    window.setMinimumSize(window.minimumSize().boundedTo(roomInArea(decoration, area)));
    const QRect content = fitIntoArea(window.geometry(), decoration, area);
    // Skipping an unchanged size or position keeps a fit that has nothing to do from sending
    // events back through the filter.
    if (content.size() != window.size())
        window.resize(content.size());
    // A window's position is its frame's.
    const QPoint frameOrigin = content.topLeft() - QPoint(decoration.left(), decoration.top());
    if (frameOrigin != window.frameGeometry().topLeft())
        window.move(frameOrigin);
}

void keepInsideWorkArea(QWidget& window, std::function<QRect()> area)
{
    new WorkAreaKeeper(window, std::move(area));
}

} // namespace deze::shell

#include "panels/views/TaskbarEdgeTriggerView.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

namespace deze::panels {

TaskbarEdgeTriggerView::TaskbarEdgeTriggerView(std::function<void()> onEnter, std::function<void()> onExit)
    : onEnter_(std::move(onEnter)), onExit_(std::move(onExit))
{
    setAcceptDrops(true);
    setAttribute(Qt::WA_TranslucentBackground);
}

bool TaskbarEdgeTriggerView::acceptsDragOf(const QMimeData& data)
{
    return data.hasUrls() || data.hasText() || data.hasFormat(QStringLiteral("image/tiff"))
        || data.hasFormat(QStringLiteral("image/png")) || data.hasFormat(QStringLiteral("application/pdf"));
}

void TaskbarEdgeTriggerView::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    if (onEnter_)
        onEnter_();
}

void TaskbarEdgeTriggerView::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    if (onExit_)
        onExit_();
}

void TaskbarEdgeTriggerView::dragEnterEvent(QDragEnterEvent* event)
{
    if (!event->mimeData() || !acceptsDragOf(*event->mimeData())) {
        event->ignore();
        return;
    }
    if (onEnter_)
        onEnter_();
    // Taken, so the moves over the strip keep arriving; the drop itself is refused below.
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void TaskbarEdgeTriggerView::dragMoveEvent(QDragMoveEvent* event)
{
    if (onEnter_)
        onEnter_();
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void TaskbarEdgeTriggerView::dropEvent(QDropEvent* event)
{
    if (onEnter_)
        onEnter_();
    // Nothing is copied anywhere: refusing lets the source keep its data and say so.
    event->setDropAction(Qt::IgnoreAction);
    event->ignore();
}

} // namespace deze::panels

/*
 * Answers drag events on a widget by scheduling or cancelling a hover action under one key. Events
 * reach the shared decision in answer() through the installed filter, or straight from a place
 * that calls it itself. That decision keeps no state: whatever is pending lives with the
 * coordinator, whose lifetime token is checked again for each filtered event.
 */
#include "shell/views/ExternalHoverOnlyDropTarget.h"

#include "shell/ExternalTaskHoverCoordinator.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QWidget>

namespace deze::shell {

const QString ExternalHoverOnlyDropTarget::ownDragFormat = QStringLiteral("application/x-deze-task-drag");

bool ExternalHoverOnlyDropTarget::isOutsideDrag(const QMimeData* data)
{
    return data && data->hasUrls() && !data->hasFormat(ownDragFormat);
}

ExternalHoverOnlyDropTarget::ExternalHoverOnlyDropTarget(ExternalTaskHoverCoordinator& coordinator,
    QWidget& place, QString key, double delaySeconds, std::function<void()> activate)
    : QObject(&place),
      coordinator_(coordinator),
      coordinatorAlive_(coordinator.lifetime()),
      key_(std::move(key)),
      delay_(delaySeconds),
      activate_(std::move(activate))
{
    // Without this Qt delivers no drag events to the widget, and the filter would have nothing to
    // answer.
    place.setAcceptDrops(true);
    place.installEventFilter(this);
}

ExternalHoverOnlyDropTarget::~ExternalHoverOnlyDropTarget()
{
    // A place destroyed in mid-hover must not leave its action scheduled.
    if (auto* hover = coordinator())
        hover->cancel(key_);
}

ExternalTaskHoverCoordinator* ExternalHoverOnlyDropTarget::coordinator() const
{
    return coordinatorAlive_.expired() ? nullptr : &coordinator_;
}

bool ExternalHoverOnlyDropTarget::eventFilter(QObject* watched, QEvent* event)
{
    return answer(coordinator(), key_, delay_, activate_, *event) || QObject::eventFilter(watched, event);
}

bool ExternalHoverOnlyDropTarget::answer(ExternalTaskHoverCoordinator* hover, const QString& key,
    double delaySeconds, const std::function<void()>& activate, QEvent& event)
{
    switch (event.type()) {
    case QEvent::DragEnter: {
        auto& enter = static_cast<QDragEnterEvent&>(event);
        if (!isOutsideDrag(enter.mimeData()))
            return false;
        // Copy is set whatever the source proposes, so a drag that proposes a move is still
        // answered as a copy.
        enter.setDropAction(Qt::CopyAction);
        enter.accept();
        if (hover)
            hover->schedule(key, delaySeconds, activate);
        return true;
    }
    case QEvent::DragMove: {
        auto& move = static_cast<QDragMoveEvent&>(event);
        if (!isOutsideDrag(move.mimeData()))
            return false;
        // Nothing is scheduled here, so moving about inside the place does not restart the delay
        // begun on entry.
        move.setDropAction(Qt::CopyAction);
        move.accept();
        return true;
    }
    case QEvent::DragLeave:
        // A leave event carries no mime data to tell the drags apart, so the key is cancelled for
        // either kind.
        if (hover)
            hover->cancel(key);
        return false;
    case QEvent::Drop:
        if (hover)
            hover->cancel(key);
        // The taskbar's own drags pass on to the place's own drop.
        if (!isOutsideDrag(static_cast<QDropEvent&>(event).mimeData()))
            return false;
        // Ignored, yet reported as handled: the place's own drop handler does not see it.
        static_cast<QDropEvent&>(event).ignore();
        return true;
    default:
        return false;
    }
}

} // namespace deze::shell

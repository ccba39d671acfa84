#include "taskbar/taskrow/views/ExternalGroupHoverOpener.h"

#include "model/NotificationCenter.h"
#include "shell/views/ExternalHoverOnlyDropTarget.h"
#include "taskbar/groups/GroupTabRules.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace deze {

ExternalGroupHoverOpener::ExternalGroupHoverOpener(
    NotificationCenter& notifications, QWidget& tab, QString groupID)
    : QObject(&tab), notifications_(notifications), groupID_(std::move(groupID))
{
    tab.setAcceptDrops(true);
    tab.installEventFilter(this);
}

bool ExternalGroupHoverOpener::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter: {
        auto* enter = static_cast<QDragEnterEvent*>(event);
        if (!shell::ExternalHoverOnlyDropTarget::isOutsideDrag(enter->mimeData()))
            return false;
        enter->setDropAction(Qt::CopyAction);
        enter->accept();
        notifications_.post(externalGroupHoverOpenNotification, { { u"object"_s, groupID_ } });
        return true;
    }
    case QEvent::DragMove: {
        auto* move = static_cast<QDragMoveEvent*>(event);
        if (!shell::ExternalHoverOnlyDropTarget::isOutsideDrag(move->mimeData()))
            return false;
        move->setDropAction(Qt::CopyAction);
        move->accept();
        return true;
    }
    case QEvent::Drop:
        if (!shell::ExternalHoverOnlyDropTarget::isOutsideDrag(static_cast<QDropEvent*>(event)->mimeData()))
            return false;
        static_cast<QDropEvent*>(event)->ignore();
        return true;
    default:
        return QObject::eventFilter(watched, event);
    }
}

} // namespace deze

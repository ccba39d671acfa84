/*
 * Answers drags from other programs over a group tab: entering posts the request to open the
 * group's list, moving keeps the drag accepted, and dropping is refused. Other events and drags
 * return false, leaving them to the caller.
 */
#include "taskbar/taskrow/views/ExternalGroupHoverOpener.h"

#include "model/NotificationCenter.h"
#include "shell/views/ExternalHoverOnlyDropTarget.h"
#include "taskbar/groups/GroupTabRules.h"

#include <QDragEnterEvent>
#include <QDropEvent>

using namespace Qt::StringLiterals;

namespace deze {

bool ExternalGroupHoverOpener::answer(const QString& groupID, QEvent& event) const
{
    switch (event.type()) {
    case QEvent::DragEnter: {
        auto& enter = static_cast<QDragEnterEvent&>(event);
        if (!shell::ExternalHoverOnlyDropTarget::isOutsideDrag(enter.mimeData()))
            return false;
        // Qt sends move events only after the enter event has been accepted, so this is needed
        // although a drop is refused later.
        enter.setDropAction(Qt::CopyAction);
        enter.accept();
        // Posted on entry alone, so moving within the tab does not repeat the request.
        notifications_.post(externalGroupHoverOpenNotification, { { u"object"_s, groupID } });
        return true;
    }
    case QEvent::DragMove: {
        auto& move = static_cast<QDragMoveEvent&>(event);
        if (!shell::ExternalHoverOnlyDropTarget::isOutsideDrag(move.mimeData()))
            return false;
        move.setDropAction(Qt::CopyAction);
        move.accept();
        return true;
    }
    case QEvent::Drop: {
        auto& drop = static_cast<QDropEvent&>(event);
        if (!shell::ExternalHoverOnlyDropTarget::isOutsideDrag(drop.mimeData()))
            return false;
        drop.ignore();
        // Refused but still answered: true keeps the tab's own drop handling from running.
        return true;
    }
    default:
        return false;
    }
}

} // namespace deze

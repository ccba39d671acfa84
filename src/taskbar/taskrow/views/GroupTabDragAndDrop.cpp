#include "taskbar/taskrow/views/GroupTabDragAndDrop.h"

#include "model/AppModel.h"
#include "model/EntryId.h"
#include "shell/views/ExternalHoverOnlyDropTarget.h"
#include "taskbar/groups/GroupTabRules.h"
#include "taskbar/groups/views/RunningAppGroupButton.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>

#include <cmath>

using namespace Qt::StringLiterals;

namespace deze {

namespace {
// Past this many points a press on the tab becomes a drag.
constexpr double dragDistance = 8;

bool isOwnDrag(const QDropEvent& event)
{
    const QMimeData* mime = event.mimeData();
    return event.source() && mime->hasFormat(shell::ExternalHoverOnlyDropTarget::ownDragFormat)
        && mime->hasText();
}
} // namespace

GroupTabDragAndDrop::GroupTabDragAndDrop(TaskRow& row, RunningAppGroupButton& tab, TaskSlotInputs inputs)
    : QObject(&tab),
      row_(row),
      tab_(tab),
      opener_(row.model().notificationCenter()),
      inputs_(std::move(inputs))
{
    setObjectName(u"groupTabDragAndDrop"_s);
    tab.setAcceptDrops(true);
    tab.installEventFilter(this);
}

GroupTabDragAndDrop* GroupTabDragAndDrop::of(RunningAppGroupButton& tab)
{
    return tab.findChild<GroupTabDragAndDrop*>(u"groupTabDragAndDrop"_s, Qt::FindDirectChildrenOnly);
}

double GroupTabDragAndDrop::leadingX(QPointF position) const
{
    return inputs_.cueMirrored ? inputs_.width - position.x() : position.x();
}

bool GroupTabDragAndDrop::eventFilter(QObject* watched, QEvent* event)
{
    // Past its own destructor the tab is only a widget, and still gets events: a child under the
    // pointer, deleted with it, hands the pointer back to it with a leave.
    if (watched != &tab_ || !qobject_cast<RunningAppGroupButton*>(watched))
        return false;
    const QString& id = tab_.group().id;
    if (opener_.answer(id, *event))
        return true;
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* e = static_cast<QDragMoveEvent*>(event);
        // The All Windows tab is no group a window can join.
        if (!isOwnDrag(*e) || isAllWindowsGroup(tab_.group()))
            return false;
        e->setDropAction(Qt::MoveAction);
        e->accept();
        row_.hoverTab(id, leadingX(e->position()), inputs_.width);
        return true;
    }
    case QEvent::DragLeave:
        row_.leaveTab(id);
        return false;
    case QEvent::Drop: {
        auto* e = static_cast<QDropEvent*>(event);
        if (!isOwnDrag(*e) || isAllWindowsGroup(tab_.group()))
            return false;
        // The tab may go with the rebuilt row: take what the drop needs first.
        const RunningAppGroup group = tab_.group();
        if (row_.dropOnGroupTab(group, leadingX(e->position()), inputs_)) {
            e->setDropAction(Qt::MoveAction);
            e->accept();
        } else {
            e->ignore();
        }
        return true;
    }
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        // A press on the close glyph is the glyph's, never the start of a drag.
        if (e->button() == Qt::LeftButton && !isAllWindowsGroup(tab_.group())
            && !tab_.closeGlyphAt(e->position()))
            pressAt_ = e->position();
        return false;
    }
    case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (!pressAt_ || !(e->buttons() & Qt::LeftButton))
            return false;
        const QPointF d = e->position() - *pressAt_;
        if (std::hypot(d.x(), d.y()) < dragDistance)
            return false;
        pressAt_.reset();
        tab_.setDown(false);
        startDrag();
        return true;
    }
    case QEvent::MouseButtonRelease:
        pressAt_.reset();
        return false;
    default:
        return false;
    }
}

void GroupTabDragAndDrop::startDrag()
{
    const RunningAppGroup& group = tab_.group();
    QSet<QString> windows;
    for (const RunningAppItem& w : group.windows)
        windows.insert(w.id);
    const QString key = EntryId::groupDragKey(group.id);
    row_.beginDrag(key, windows);
    auto* mime = new QMimeData;
    mime->setText(key);
    mime->setData(shell::ExternalHoverOnlyDropTarget::ownDragFormat, QByteArray("1"));
    auto* drag = new QDrag(&tab_);
    drag->setMimeData(mime);
    drag->setPixmap(tab_.grab());
    TaskRow* row = &row_;
    drag->exec(Qt::MoveAction);
    // However the drag ended; the tab may already be gone with a rebuilt row.
    row->finishDrag();
}

} // namespace deze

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

GroupTabDragAndDrop::GroupTabDragAndDrop(TaskRow& row) : row_(row), opener_(row.model().notificationCenter())
{ }

bool GroupTabDragAndDrop::answer(RunningAppGroupButton& tab, const TaskSlotInputs& inputs, QEvent& event)
{
    const QString& id = tab.group().id;
    if (opener_.answer(id, event))
        return true;
    // From the tab's leading edge, which is its right one where the cues are mirrored.
    const auto leadingX = [&inputs](QPointF position) {
        return inputs.cueMirrored ? inputs.width - position.x() : position.x();
    };
    switch (event.type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto& e = static_cast<QDragMoveEvent&>(event);
        // The All Windows tab is no group a window can join.
        if (!isOwnDrag(e) || isAllWindowsGroup(tab.group()))
            return false;
        e.setDropAction(Qt::MoveAction);
        e.accept();
        row_.hoverTab(id, leadingX(e.position()), inputs.width);
        return true;
    }
    case QEvent::DragLeave:
        row_.leaveTab(id);
        return false;
    case QEvent::Drop: {
        auto& e = static_cast<QDropEvent&>(event);
        if (!isOwnDrag(e) || isAllWindowsGroup(tab.group()))
            return false;
        // The tab may go with the rebuilt row: take what the drop needs first.
        const RunningAppGroup group = tab.group();
        if (row_.dropOnGroupTab(group, leadingX(e.position()), inputs)) {
            e.setDropAction(Qt::MoveAction);
            e.accept();
        } else {
            e.ignore();
        }
        return true;
    }
    case QEvent::MouseButtonPress: {
        auto& e = static_cast<QMouseEvent&>(event);
        // A press on the close glyph is the glyph's, never the start of a drag.
        if (e.button() == Qt::LeftButton && !isAllWindowsGroup(tab.group())
            && !tab.closeGlyphAt(e.position())) {
            pressed_ = &tab;
            pressAt_ = e.position();
        }
        return false;
    }
    case QEvent::MouseMove: {
        auto& e = static_cast<QMouseEvent&>(event);
        if (pressed_ != &tab || !(e.buttons() & Qt::LeftButton))
            return false;
        const QPointF d = e.position() - pressAt_;
        if (std::hypot(d.x(), d.y()) < dragDistance)
            return false;
        pressed_.clear();
        tab.setDown(false);
        startDrag(tab);
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (pressed_ == &tab)
            pressed_.clear();
        return false;
    default:
        return false;
    }
}

void GroupTabDragAndDrop::startDrag(RunningAppGroupButton& tab)
{
    const RunningAppGroup& group = tab.group();
    QSet<QString> windows;
    for (const RunningAppItem& w : group.windows)
        windows.insert(w.id);
    const QString key = EntryId::groupDragKey(group.id);
    row_.beginDrag(key, windows);
    auto* mime = new QMimeData;
    mime->setText(key);
    mime->setData(shell::ExternalHoverOnlyDropTarget::ownDragFormat, QByteArray("1"));
    auto* drag = new QDrag(&tab);
    drag->setMimeData(mime);
    drag->setPixmap(tab.grab());
    TaskRow* row = &row_;
    drag->exec(Qt::MoveAction);
    // However the drag ended; the tab may already be gone with a rebuilt row.
    row->finishDrag();
}

} // namespace deze

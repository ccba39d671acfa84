#include "launchers/views/EditorEndArea.h"

#include "launchers/LaunchersLog.h"
#include "shell/views/StatusPaintNote.h"

#include "launchers/views/EditorRow.h"
#include "launchers/views/EditorRowDropDelegate.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QPainter>

namespace deze::launchers {

EditorEndArea::EditorEndArea(std::function<void()> click, std::function<bool(const QMimeData&)> drop,
    std::function<void(const QMimeData&)> entered, QWidget* parent)
    : QWidget(parent), click_(std::move(click)), drop_(std::move(drop)), entered_(std::move(entered))
{
    setObjectName(QStringLiteral("editorEndArea"));
    shell::notePaintsOf(*this, lcLaunchers());
    setMinimumHeight(60);
    setAcceptDrops(true);
}

void EditorEndArea::setBarAllowed(bool allowed)
{
    barAllowed_ = allowed;
    update();
}

void EditorEndArea::paintEvent(QPaintEvent*)
{
    if (!targeted_ || !barAllowed_)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(editorAccent(*this));
    painter.drawRoundedRect(QRectF(0, 0, width(), 3), 1.5, 1.5);
}

void EditorEndArea::mousePressEvent(QMouseEvent*)
{
    if (click_)
        click_();
}

void EditorEndArea::dragEnterEvent(QDragEnterEvent* event)
{
    if (!EditorRowDropDelegate::validateDrop(*event->mimeData())) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
    if (entered_)
        entered_(*event->mimeData());
    targeted_ = true;
    update();
}

void EditorEndArea::dragLeaveEvent(QDragLeaveEvent*)
{
    targeted_ = false;
    update();
}

void EditorEndArea::dropEvent(QDropEvent* event)
{
    targeted_ = false;
    update();
    if (drop_ && EditorRowDropDelegate::validateDrop(*event->mimeData()) && drop_(*event->mimeData())) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->ignore();
    }
}

} // namespace deze::launchers

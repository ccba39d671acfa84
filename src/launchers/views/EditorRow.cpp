#include "launchers/views/EditorRow.h"

#include "launchers/LaunchersLog.h"
#include "shell/views/StatusPaintNote.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QMimeData>
#include <QPointer>
#include <QPainter>

namespace deze::launchers {

QColor editorAccent(const QWidget& on)
{
    return on.palette().color(QPalette::Highlight);
}

EditorRow::EditorRow(QString id, int height, bool allowsInto, std::optional<EditorDropCue>& cue,
    std::function<bool(const EditorDropCue&, const QMimeData&)> perform, Actions actions, QWidget* parent)
    : QWidget(parent),
      delegate_ { std::move(id), double(height), allowsInto, cue, std::move(perform) },
      actions_(std::move(actions))
{
    setObjectName(QStringLiteral("editorRow"));
    shell::notePaintsOf(*this, lcLaunchers(), QStringLiteral("editorRow:") + delegate_.id);
    setFixedHeight(height);
    setAcceptDrops(true);
}

void EditorRow::setSelected(bool selected)
{
    if (selected_ == selected)
        return;
    selected_ = selected;
    update();
}

void EditorRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor accent = editorAccent(*this);
    if (selected_) {
        QColor fill = accent;
        fill.setAlphaF(0.22);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(QRectF(rect()), 5, 5);
    }
    // The cue bars reach into the gaps above and below, inside the row itself here.
    paintEditorDropCue(painter, QRectF(rect()).adjusted(0, 2, 0, -2), delegate_.cue, delegate_.id, accent);
}

void EditorRow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    pressed_ = true;
    pressAt_ = event->position().toPoint();
    if (actions_.click)
        actions_.click(event->modifiers());
}

void EditorRow::mouseMoveEvent(QMouseEvent* event)
{
    if (!pressed_ || !(event->buttons() & Qt::LeftButton)
        || (event->position().toPoint() - pressAt_).manhattanLength() < QApplication::startDragDistance())
        return;
    pressed_ = false;
    if (actions_.drag)
        actions_.drag(*this);
}

void runEditorDrag(QWidget& source, QMimeData* mime, const QPixmap& picture, bool& dragging)
{
    auto* drag = new QDrag(&source);
    drag->setMimeData(mime);
    drag->setPixmap(picture);
    dragging = true;
    drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
    dragging = false;
}

void EditorRow::contextMenuEvent(QContextMenuEvent* event)
{
    if (actions_.contextMenu)
        actions_.contextMenu(event->globalPos());
}

void EditorRow::dragEnterEvent(QDragEnterEvent* event)
{
    if (!EditorRowDropDelegate::validateDrop(*event->mimeData())) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
    if (actions_.dragEntered)
        actions_.dragEntered(*event->mimeData());
    if (delegate_.dropUpdated(event->position().y()))
        Q_EMIT cueChanged();
}

void EditorRow::dragMoveEvent(QDragMoveEvent* event)
{
    if (!EditorRowDropDelegate::validateDrop(*event->mimeData())) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
    if (delegate_.dropUpdated(event->position().y()))
        Q_EMIT cueChanged();
}

void EditorRow::dragLeaveEvent(QDragLeaveEvent*)
{
    const auto before = delegate_.cue;
    delegate_.dropExited();
    if (before != delegate_.cue)
        Q_EMIT cueChanged();
}

void EditorRow::dropEvent(QDropEvent* event)
{
    // Taking the drop may ask a question, whose event loop can rebuild the list: this row may be
    // gone when it returns.
    const QPointer<EditorRow> self(this);
    const bool done = delegate_.performDrop(event->position().y(), *event->mimeData());
    if (self)
        Q_EMIT cueChanged();
    if (done) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->ignore();
    }
}

} // namespace deze::launchers

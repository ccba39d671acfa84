#include "launchers/views/EditorDropCue.h"

#include "platform/DraggedFiles.h"
#include "shell/views/ExternalHoverOnlyDropTarget.h"

#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QUrl>

namespace deze::launchers {

EditorDropCue::Zone editorDropZone(double y, double rowHeight, bool allowsInto)
{
    if (allowsInto && y > 0.28 * rowHeight && y < 0.72 * rowHeight)
        return EditorDropCue::Zone::into;
    return y < 0.5 * rowHeight ? EditorDropCue::Zone::before : EditorDropCue::Zone::after;
}

QMimeData* editorDragMimeData(const QString& prefix, const QStringList& ids)
{
    auto* mime = new QMimeData;
    mime->setText(prefix + ids.join(u'\n'));
    mime->setData(shell::ExternalHoverOnlyDropTarget::ownDragFormat, QByteArray("1"));
    return mime;
}

std::optional<QStringList> editorDragPayloadIDs(const QString& prefix, const QString& text)
{
    if (!text.startsWith(prefix))
        return std::nullopt;
    return text.mid(prefix.size()).split(u'\n', Qt::SkipEmptyParts);
}

QStringList droppedLocalFiles(const QMimeData& mime)
{
    QStringList files;
    for (const QUrl& url : mime.urls())
        if (url.isLocalFile() && !url.toLocalFile().isEmpty())
            files.append(url.toLocalFile());
    return files;
}

QStringList droppedFiles(platform::DraggedFiles& draggedFiles, const QMimeData& mime)
{
    if (!draggedFiles.fromOtherProgram(mime))
        return droppedLocalFiles(mime);
    // As long as the bar's own drops wait for a source that has not answered yet.
    return draggedFiles.filesAtDrop(mime, std::chrono::milliseconds(40)).value_or(QStringList());
}

void paintEditorDropCue(
    QPainter& painter, const QRectF& row, const std::optional<EditorDropCue>& cue, const QString& id, const QColor& accent)
{
    if (!cue || cue->id != id)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    switch (cue->zone) {
    case EditorDropCue::Zone::before:
    case EditorDropCue::Zone::after: {
        const double top = cue->zone == EditorDropCue::Zone::before ? row.top() - 2 : row.bottom() - 3 + 2;
        painter.setPen(Qt::NoPen);
        painter.setBrush(accent);
        painter.drawRoundedRect(QRectF(row.left(), top, row.width(), 3), 1.5, 1.5);
        break;
    }
    case EditorDropCue::Zone::into: {
        QColor fill = accent;
        fill.setAlphaF(0.14);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(row, 5, 5);
        painter.setPen(QPen(accent, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(row.adjusted(1, 1, -1, -1), 4, 4);
        break;
    }
    }
    painter.restore();
}

} // namespace deze::launchers

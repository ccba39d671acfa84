#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

#include <optional>

class QMimeData;
class QPainter;
class QRectF;

namespace deze::platform {
class DraggedFiles;
}

namespace deze::launchers {

// Where a row dragged in one of the list editors would land, relative to one row.
struct EditorDropCue {
    enum class Zone { before, after, into };
    QString id;
    Zone zone = Zone::before;
    friend bool operator==(const EditorDropCue&, const EditorDropCue&) = default;
};

// A folder row keeps its middle 44 % for dropping inside; other rows split at their half, the
// half itself counting as after. `y` is from the row's top edge.
EditorDropCue::Zone editorDropZone(double y, double rowHeight, bool allowsInto);

inline const QString quicklyLaunchEditorPrefix = QStringLiteral("deze-ql-editor:");
inline const QString favoritesEditorPrefix = QStringLiteral("deze-favorites-editor:");

// A row drag's data: the prefix and the ids joined by line feeds, as text, marked as the program's
// own drag so that the bar and the other drop places pass over it.
QMimeData* editorDragMimeData(const QString& prefix, const QStringList& ids);
// The ids of a payload of that prefix (an empty list for the bare prefix); nothing for other text.
std::optional<QStringList> editorDragPayloadIDs(const QString& prefix, const QString& text);
// The local files a drop carries; web links and other addresses are no files.
QStringList droppedLocalFiles(const QMimeData& mime);
// The same at a drop: another program's files through the platform's reader (on X11 its
// text/uri-list may come empty, and reading it would wait for that program).
QStringList droppedFiles(platform::DraggedFiles& draggedFiles, const QMimeData& mime);

// The cue over the row it names: a bar across the gap above or below, or the row boxed.
void paintEditorDropCue(
    QPainter& painter, const QRectF& row, const std::optional<EditorDropCue>& cue, const QString& id, const QColor& accent);

} // namespace deze::launchers

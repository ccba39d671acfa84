#pragma once

#include "launchers/views/EditorRowDropDelegate.h"

#include <QWidget>

#include <functional>

namespace deze::platform {
class DraggedFiles;
}

namespace deze::launchers {

// One row of a list editor: its selection backing, the editor's drop cue over it, clicks, the
// context menu, the drag of the row and the drops on it. What the row shows is laid out by the
// editor inside it.
class EditorRow final : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void(Qt::KeyboardModifiers)> click;
        std::function<void(QPoint globalPosition)> contextMenu;
        // Runs the drag that starts on the row (the editor owns it: rows may be rebuilt after it).
        std::function<void(EditorRow& row)> drag;
        // A drag that may drop here came over the row.
        std::function<void(const QMimeData&)> dragEntered;
    };
    EditorRow(QString id, int height, bool allowsInto, std::optional<EditorDropCue>& cue,
        std::function<bool(const EditorDropCue&, const QMimeData&)> perform, Actions actions, QWidget* parent);

    const QString& id() const { return delegate_.id; }
    void setSelected(bool selected);
    bool isSelected() const { return selected_; }
    EditorRowDropDelegate& dropDelegate() { return delegate_; }

Q_SIGNALS:
    // The editor's cue changed through this row: every row redraws.
    void cueChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    EditorRowDropDelegate delegate_;
    Actions actions_;
    bool selected_ = false;
    QPoint pressAt_;
    bool pressed_ = false;
};

// Runs a drag of `mime` from `source` to its end, `dragging` set meanwhile.
void runEditorDrag(QWidget& source, QMimeData* mime, const QPixmap& picture, bool& dragging);

// The accent the editors draw their selection and cues in.
QColor editorAccent(const QWidget& on);

} // namespace deze::launchers

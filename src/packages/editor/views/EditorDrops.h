#pragma once

// Files dropped on the package editor: on the whole editor they become entries, on the image
// area the selection's custom image. Only local files of a "text/uri-list" count. Each file goes
// to the document on the next event-loop turn, and not at all once the document was disposed.

#include <QObject>
#include <QStringList>

#include <chrono>
#include <functional>

class QMimeData;
class QWidget;

namespace deze::platform {
class DraggedFiles;
}

namespace deze::packages {

class DezePackageDocument;
class EditorViewState;

// The local files among the drag's URLs, in order.
QStringList droppedLocalFiles(const QMimeData& mime);

// Each file's application is added; true when there was a file at all.
bool handleFileDrop(DezePackageDocument& document, const QStringList& files);
bool handleFileDrop(DezePackageDocument& document, const QMimeData& mime);
// Each file becomes the selection's custom image in turn, so the last one stays; refused while
// nothing is selected.
bool handleIconDrop(DezePackageDocument& document, const QStringList& files);
bool handleIconDrop(DezePackageDocument& document, const QMimeData& mime);

// Which hover flag of the view's state a drop target lights.
enum class EditorDropHover { editor, icon };

// Makes a widget take drags of local files: the hover flag is on while one is over it, and the
// drop hands the files to `drop`. The drag's files are asked for when it comes in, so a drop
// whose data is gone by then still carries what was seen. Other drags are left alone.
class EditorDropTarget final : public QObject {
    Q_OBJECT
public:
    using Drop = std::function<bool(const QStringList& files)>;

    EditorDropTarget(QWidget& place, EditorViewState& state, EditorDropHover hover,
        platform::DraggedFiles& draggedFiles, Drop drop);

    // How long a drop waits for a drag source that has not told its files yet.
    static constexpr std::chrono::milliseconds dropWait { 40 };

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool offersFiles(const QMimeData& mime) const;
    void setHover(bool on);

    QWidget& place_;
    EditorViewState& state_;
    EditorDropHover hover_;
    platform::DraggedFiles& draggedFiles_;
    Drop drop_;
    const QMimeData* over_ = nullptr;
};

} // namespace deze::packages

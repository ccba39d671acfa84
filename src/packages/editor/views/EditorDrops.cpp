/*
 * Turns drags of files over a widget into calls on the document. The target's event filter asks
 * DraggedFiles for the files when a drag enters, keeps a hover flag of the view state in step
 * while it stays, and passes the list to a callback on the drop. The handle functions queue one
 * document call per file and return at once, so their true means that files were handed on, not
 * that the document has taken them.
 */
#include "packages/editor/views/EditorDrops.h"

#include "packages/editor/DezePackageDocument.h"
#include "packages/editor/EditorViewState.h"
#include "platform/DraggedFiles.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace deze::packages {

namespace {

// The hand-over waits for the drop's own event to end; a document disposed by then takes nothing.
void handEach(DezePackageDocument& document, const QStringList& files,
    void (DezePackageDocument::*take)(const QString&))
{
    // Qt delivers queued calls to one receiver in the order they were posted, so files a and b
    // arrive as a, then b. Each call carries its own copy of the name, because the list may be
    // gone by then.
    for (const QString& file : files)
        QMetaObject::invokeMethod(
            &document,
            // A queued call dies with its document.
            [doc = &document, file, take] {
                if (!doc->isDisposed())
                    (doc->*take)(file);
            },
            Qt::QueuedConnection);
}

} // namespace

QStringList droppedLocalFiles(const QMimeData& mime)
{
    QStringList files;
    if (!mime.hasUrls())
        return files;
    for (const QUrl& url : mime.urls())
        if (url.isLocalFile())
            files.append(url.toLocalFile());
    return files;
}

bool handleFileDrop(DezePackageDocument& document, const QStringList& files)
{
    if (files.isEmpty())
        return false;
    handEach(document, files, &DezePackageDocument::addApplicationContaining);
    return true;
}

bool handleFileDrop(DezePackageDocument& document, const QMimeData& mime)
{
    return handleFileDrop(document, droppedLocalFiles(mime));
}

bool handleIconDrop(DezePackageDocument& document, const QStringList& files)
{
    // The selection is checked now, at the drop; the queued calls check just that the document is
    // not disposed.
    if (!document.selectedName() || files.isEmpty())
        return false;
    handEach(document, files, &DezePackageDocument::setCustomImageFile);
    return true;
}

bool handleIconDrop(DezePackageDocument& document, const QMimeData& mime)
{
    return handleIconDrop(document, droppedLocalFiles(mime));
}

EditorDropTarget::EditorDropTarget(QWidget& place, EditorViewState& state, EditorDropHover hover,
    platform::DraggedFiles& draggedFiles, Drop drop)
    : QObject(&place)
    , place_(place)
    , state_(state)
    , hover_(hover)
    , draggedFiles_(draggedFiles)
    , drop_(std::move(drop))
{
    place.setAcceptDrops(true);
    place.installEventFilter(this);
    // Links to elsewhere turn out to hold no files only once the source has told.
    connect(&draggedFiles_, &platform::DraggedFiles::filesArrived, this, [this] {
        // A late answer can only turn the hover off. over_ stays set, so the next DragMove asks
        // offersFiles() again and refuses the drag itself.
        if (over_ && !offersFiles(*over_))
            setHover(false);
    });
}

// No answer from the source yet counts as a yes; a known but empty list is a no.
bool EditorDropTarget::offersFiles(const QMimeData& mime) const
{
    if (!mime.hasUrls())
        return false;
    const auto files = draggedFiles_.files(mime);
    return !files || !files->isEmpty();
}

void EditorDropTarget::setHover(bool on)
{
    if (hover_ == EditorDropHover::editor)
        state_.setDropHover(on);
    else
        state_.setIconDropHover(on);
}

// Returning true ends the event here, so the widget's own drag handlers do not see it; other
// events pass through.
bool EditorDropTarget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &place_)
        return false;
    switch (event->type()) {
    case QEvent::DragEnter: {
        auto* drag = static_cast<QDragEnterEvent*>(event);
        const QMimeData& mime = *drag->mimeData();
        if (!mime.hasUrls()) {
            drag->ignore();
            return true;
        }
        draggedFiles_.ask(mime);
        if (!offersFiles(mime)) {
            drag->ignore();
            return true;
        }
        over_ = &mime;
        setHover(true);
        drag->acceptProposedAction();
        return true;
    }
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (!over_ || !offersFiles(*drag->mimeData())) {
            drag->ignore();
            return true;
        }
        drag->acceptProposedAction();
        return true;
    }
    case QEvent::DragLeave:
        over_ = nullptr;
        setHover(false);
        return true;
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        over_ = nullptr;
        setHover(false);
        // The hover is already off when this waits, for up to dropWait, on a source that has not
        // answered.
        const auto files = draggedFiles_.filesAtDrop(*drop->mimeData(), dropWait);
        if (files && drop_ && drop_(*files)) {
            // Reported as a copy whatever was proposed, since a source told of a move may delete
            // its file.
            drop->setDropAction(Qt::CopyAction);
            drop->accept();
        } else {
            drop->ignore();
        }
        return true;
    }
    default:
        return false;
    }
}

} // namespace deze::packages

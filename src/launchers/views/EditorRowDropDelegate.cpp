#include "launchers/views/EditorRowDropDelegate.h"

#include <QMimeData>

namespace deze::launchers {

bool EditorRowDropDelegate::validateDrop(const QMimeData& mime)
{
    return mime.hasUrls() || mime.hasText();
}

bool EditorRowDropDelegate::dropUpdated(double y)
{
    const EditorDropCue next { id, editorDropZone(y, rowHeight, allowsInto) };
    if (cue == next)
        return false;
    cue = next;
    return true;
}

void EditorRowDropDelegate::dropExited()
{
    if (cue && cue->id == id)
        cue.reset();
}

bool EditorRowDropDelegate::performDrop(double y, const QMimeData& mime)
{
    const EditorDropCue at { id, editorDropZone(y, rowHeight, allowsInto) };
    cue.reset();
    if (!validateDrop(mime))
        return false;
    // A copy: the row that owns this delegate may go while the drop is taken.
    const auto take = perform;
    return take && take(at, mime);
}

} // namespace deze::launchers

#pragma once

#include "launchers/views/EditorDropCue.h"

#include <functional>
#include <optional>

class QMimeData;

namespace deze::launchers {

// The drop handling of one row: turns the pointer's place into the editor's one cue and hands a
// finished drop to the editor. Holds no state between calls; the cue is the editor's.
struct EditorRowDropDelegate {
    QString id;
    double rowHeight = 0;
    bool allowsInto = false;
    std::optional<EditorDropCue>& cue;
    std::function<bool(const EditorDropCue&, const QMimeData&)> perform;

    // Files or text: anything else shows no cue and is not dropped.
    static bool validateDrop(const QMimeData& mime);
    // Writes the cue only when it names another row or zone; true when it wrote.
    bool dropUpdated(double y);
    // Clears the cue when it is this row's; one the next row wrote stays.
    void dropExited();
    // The cue is cleared first, whatever the editor then does.
    bool performDrop(double y, const QMimeData& mime);
};

} // namespace deze::launchers

#pragma once

class QMenu;

namespace deze {

// What a task's tab asks of the row that shows it: the click, the close glyph, the rescan of a
// stale task under the pointer and the context menu.
class TaskButtonActions {
public:
    virtual ~TaskButtonActions() = default;

    virtual void click() = 0;
    virtual void close() = 0;
    virtual void rescan() = 0;
    virtual void fillContextMenu(QMenu& menu) = 0;
};

} // namespace deze

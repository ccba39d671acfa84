#pragma once

#include <QSet>
#include <QString>

#include <functional>
#include <optional>

namespace deze {
class AppModel;
}

namespace deze::taskbar {

class TaskCommands;

// The drag in progress as the rows see it: the dragged entry and the drop cue on show.
struct TaskDragState {
    std::optional<QString> draggedTaskID;
    std::optional<QString> taskDropCue;
};

// What a drop on the rows does. Each returns whether the drop was accepted.
class TaskDrops {
public:
    using Committed = std::function<void(const QString& dragged)>;

    TaskDrops(AppModel& model, TaskCommands* commands, TaskDragState& drag);

    // On a row of tabs: moves the dragged entry beside the target.
    bool dropOnTaskRow(
        const std::optional<QString>& target, bool placeAfterTarget, const Committed& committed);
    // On an edge zone or the status area.
    bool dropOnEdge(const QString& target, bool after, const Committed& committed);
    // On the empty overflow row: the dragged entry goes where it stood relative to the target.
    bool dropOnEmptyRow(const QString& target, const Committed& committed);
    // On the buffer area of a row that holds tabs: the drag ends, nothing moves.
    bool dropOnPopulatedBuffer();
    // Leaving that buffer with the left button up ends the drag the same way; held, nothing
    // changes. Whether the drag was ended.
    bool leavePopulatedBuffer(bool leftButtonDown);

    // An edge zone with a cue shows it while the drag is over it.
    void enterEdge(const std::optional<QString>& cue);
    void leaveEdge(const std::optional<QString>& cue);

private:
    void restartTimersAfterDrag();

    AppModel& model_;
    TaskCommands* commands_;
    TaskDragState& drag_;
};

} // namespace deze::taskbar

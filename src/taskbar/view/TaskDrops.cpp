/*
 * Ends a tab drag by turning the drop into a command and clearing the shared TaskDragState. Drops
 * that move an entry keep one order: take the dragged id out, clear the cue, run the command,
 * notify the caller, then restart the timers. enterEdge and leaveEdge serve the drag while it is
 * still running and touch only the cue.
 */
#include "taskbar/view/TaskDrops.h"

#include "model/AppModel.h"
#include "taskbar/TaskCommands.h"
#include "taskbar/taskrow/TaskTabDrops.h"

namespace deze::taskbar {

TaskDrops::TaskDrops(AppModel& model, TaskCommands* commands, TaskDragState& drag)
    : model_(model), commands_(commands), drag_(drag)
{ }

void TaskDrops::restartTimersAfterDrag()
{
    finishTaskbarDrag(model_, commands_);
}

bool TaskDrops::dropOnTaskRow(
    const std::optional<QString>& target, bool placeAfterTarget, const Committed& committed)
{
    if (!drag_.draggedTaskID || !target) {
        drag_.taskDropCue.reset();
        return false;
    }
    // Emptying the drag before the command runs means that the move and the callback already see
    // no drag in progress.
    const QString dragged = *std::exchange(drag_.draggedTaskID, std::nullopt);
    drag_.taskDropCue.reset();
    if (commands_)
        commands_->moveTaskEntry(dragged, *target, placeAfterTarget);
    if (committed)
        committed(dragged);
    restartTimersAfterDrag();
    return true;
}

bool TaskDrops::dropOnEdge(const QString& target, bool after, const Committed& committed)
{
    // Returning here leaves the cue alone, whereas dropOnTaskRow would clear it.
    if (!drag_.draggedTaskID)
        return false;
    return dropOnTaskRow(target, after, committed);
}

bool TaskDrops::dropOnEmptyRow(const QString& target, const Committed& committed)
{
    if (!drag_.draggedTaskID)
        return false;
    const QString dragged = *std::exchange(drag_.draggedTaskID, std::nullopt);
    drag_.taskDropCue.reset();
    if (commands_)
        commands_->dropTaskEntry(dragged, target);
    if (committed)
        committed(dragged);
    restartTimersAfterDrag();
    return true;
}

bool TaskDrops::dropOnPopulatedBuffer()
{
    drag_.taskDropCue.reset();
    drag_.draggedTaskID.reset();
    return true;
}

bool TaskDrops::leavePopulatedBuffer(bool leftButtonDown)
{
    if (leftButtonDown || !drag_.draggedTaskID)
        return false;
    return dropOnPopulatedBuffer();
}

void TaskDrops::enterEdge(const std::optional<QString>& cue)
{
    if (cue)
        drag_.taskDropCue = cue;
}

void TaskDrops::leaveEdge(const std::optional<QString>& cue)
{
    // Only the zone's own cue is cleared, so a late leave doesn't wipe the cue another zone has
    // just set.
    if (cue && drag_.taskDropCue == cue)
        drag_.taskDropCue.reset();
}

} // namespace deze::taskbar

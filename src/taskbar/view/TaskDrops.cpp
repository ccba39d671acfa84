#include "taskbar/view/TaskDrops.h"

#include "model/AppModel.h"
#include "taskbar/view/TaskbarRowActions.h"

namespace deze::taskbar {

TaskDrops::TaskDrops(AppModel& model, TaskbarRowActions* actions, TaskDragState& drag)
    : model_(model), actions_(actions), drag_(drag)
{ }

void TaskDrops::restartTimersAfterDrag()
{
    if (!model_.taskbarDragInProgress())
        return;
    model_.set(state::taskbarDragInProgress, false);
    if (!actions_)
        return;
    if (model_.taskbarIsHidden())
        actions_->restartBackgroundTaskbarRefreshTimer();
    else if (!model_.taskResizeSuspended())
        actions_->rescheduleRefreshTimers();
}

bool TaskDrops::dropOnTaskRow(
    const std::optional<QString>& target, bool placeAfterTarget, const Committed& committed)
{
    if (!drag_.draggedTaskID || !target) {
        drag_.taskDropCue.reset();
        return false;
    }
    const QString dragged = *std::exchange(drag_.draggedTaskID, std::nullopt);
    drag_.taskDropCue.reset();
    if (actions_)
        actions_->moveTaskEntry(dragged, *target, placeAfterTarget);
    if (committed)
        committed(dragged);
    restartTimersAfterDrag();
    return true;
}

bool TaskDrops::dropOnEdge(const QString& target, bool after, const Committed& committed)
{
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
    if (actions_)
        actions_->dropTaskEntry(dragged, target);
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

void TaskDrops::enterEdge(const std::optional<QString>& cue)
{
    if (cue)
        drag_.taskDropCue = cue;
}

void TaskDrops::leaveEdge(const std::optional<QString>& cue)
{
    if (cue && drag_.taskDropCue == cue)
        drag_.taskDropCue.reset();
}

} // namespace deze::taskbar
